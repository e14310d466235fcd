/*
 * Runs a save and writes one flushed line either way, with the error or the name that the save
 * filled in.
 */
#include "save_report.hpp"

namespace files {

bool save_and_report(std::string_view program, SaveTarget& target, std::string_view contents,
                     std::ostream& err)
{
    std::string saved_as;
    if (const auto error = target.save(contents, saved_as)) {
        err << program << ": " << *error << std::endl;
        return false;
    }
    err << program << ": saved " << saved_as << std::endl;
    return true;
}

} // namespace files
