/*
 * Ties a uniquely named directory to an object's lifetime; paths built with operator/ are usable
 * only until its destructor runs.
 */
#pragma once

// A fresh folder for one test, removed with everything in it however the
// test ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    explicit TempFolder(const std::string& stem = "test")
    {
        std::string name = ::testing::TempDir() + stem + "-XXXXXX";
        // mkdtemp replaces the X's inside name itself, so path_ is copied afterwards.
        if (::mkdtemp(name.data()) == nullptr)
            ADD_FAILURE() << "cannot make a folder in " << ::testing::TempDir();
        path_ = name;
    }
    ~TempFolder()
    {
        // Passing an error_code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
