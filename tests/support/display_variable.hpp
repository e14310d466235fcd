#pragma once

// DISPLAY set for a while: a program started meanwhile, or the display
// check run in the test itself, sees it; afterwards it is as it was.

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

// Sets DISPLAY (or unsets it, for nothing) for the life of the object.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::optional<std::string>& value)
    {
        if (const char* old = std::getenv("DISPLAY"))
            saved_ = old;
        if (value)
            setenv("DISPLAY", value->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    ~DisplayVariable()
    {
        if (saved_)
            setenv("DISPLAY", saved_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace test_support
