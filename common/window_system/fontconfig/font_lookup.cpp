#include "window_system/window_system.hpp"

#include <fontconfig/fontconfig.h>

namespace grid {

std::string match_font_file(const std::string& family)
{
    // A configuration of our own, read afresh and released again, rather
    // than fontconfig's process-wide one.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return {};
    std::string file;
    FcPattern* pattern =
        // fontconfig's strings are of unsigned char.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern != nullptr) {
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* path = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            // fontconfig's strings are of unsigned char.
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
            file = reinterpret_cast<const char*>(path);
        if (match != nullptr)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

std::string font_lookup_description(const std::string& family)
{
    return "asked fontconfig for " + family;
}

} // namespace grid
