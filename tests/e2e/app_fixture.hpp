#pragma once

// A test fixture that starts one workbench program, checks its banner and
// finds its main window, plus the helpers the end-to-end tests share.

#include <gtest/gtest.h>

#include "xdriver.hpp"

#include <X11/keysym.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace e2e {

using xdriver::KeySym;
using xdriver::LEFT_BUTTON;
using xdriver::MIDDLE_BUTTON;
using xdriver::Millis;
using xdriver::PixelCheck;
using xdriver::Rgb;
using xdriver::RIGHT_BUTTON;
using xdriver::Window;

inline const Rgb BLACK{0, 0, 0};
inline const Rgb WHITE{255, 255, 255};
inline const Rgb GREEN{0, 255, 0};
inline const Rgb YELLOW{255, 255, 0};
inline const Rgb BLUE{0, 0, 255};
inline const Rgb RED{255, 0, 0};
// The fill of the programs' panels: the cell inspector, the counters.
inline const Rgb PANEL_FILL{32, 32, 40};

// Blending can round a channel by one or two; nothing the tests tell apart
// is closer than this.
constexpr int TOLERANCE = 12;

// Names the cases of a test run with NumLock on (true) and off (false).
inline std::string num_lock_name(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "NumLockOn" : "NumLockOff";
}

class AppFixture : public ::testing::Test {
protected:
    AppFixture(std::string binary, std::string title, int block_size)
        : binary_(std::move(binary)), title_(std::move(title)), block_size_(block_size)
    {
    }

    void SetUp() override
    {
        try {
            x_ = std::make_unique<xdriver::XSession>();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        // Windows of the same title that other programs already show are
        // not ours (the toolkit does not record its process id on windows).
        foreign_windows_ = x_->find_windows(title_, 0, false);
        if (launcher_.empty()) {
            app_ = std::make_unique<xdriver::Process>(binary_, args_);
        } else {
            std::vector<std::string> args(launcher_.begin() + 1, launcher_.end());
            args.push_back(binary_);
            args.insert(args.end(), args_.begin(), args_.end());
            app_ = std::make_unique<xdriver::Process>(launcher_.front(), args);
        }
        // The banner comes before anything else.
        const auto banner = app_->read_line(patience_);
        ASSERT_TRUE(banner.has_value()) << "no banner; stderr:\n" << app_->stderr_text();
        ASSERT_EQ(*banner, title_);
        main_window_ = new_window({});
        ASSERT_NE(main_window_, 0UL) << "the window \"" << title_ << "\" never showed";
        ASSERT_TRUE(x_->wait_focused(main_window_, patience_))
            << "the new window did not take the focus";
        if (starts_with_grid_) {
            ASSERT_TRUE(wait_for_grid(main_window_)) << "the window never drew its grid";
        }
    }

    // Waits until a window shown again (the path editor after its searches)
    // takes the keys. The X11 build asks the window manager, or the server,
    // for the focus. The portable build can only ask SFML, which gives the
    // focus only while another of the program's windows has it; there the
    // focus reverts to the pointer when the last viewer closes, and the
    // pointer moved into the window gives it the keys.
    bool wait_takes_keys(Window window)
    {
        if (GRIDBENCH_X11)
            return x_->wait_focused(window);
        x_->move_pointer(window, 1, 1);
        // The focus X calls PointerRoot (X.h, kept out of the tests' other
        // headers for its macros).
        const Window pointer_root = 1;
        return x_->wait_focused(pointer_root);
    }

    // Waits for a viewable window of the program with its title that is
    // none of `seen`; 0 if none came.
    Window new_window(std::vector<Window> seen)
    {
        seen.insert(seen.end(), foreign_windows_.begin(), foreign_windows_.end());
        return x_->wait_for_window(title_, app_->pid(), seen, patience_);
    }

    // What await_viewer checks of the main window while a viewer is open.
    enum class MainWindow { Unchecked, Hidden };

    // Waits for a search viewer: a new window of the program, none of
    // `seen` and not the main window, that takes the focus. 0 (a failure)
    // if none came.
    Window await_viewer(std::vector<Window> seen, MainWindow main = MainWindow::Unchecked)
    {
        seen.push_back(main_window_);
        const Window viewer = new_window(seen);
        EXPECT_NE(viewer, 0UL) << "no viewer window opened";
        if (viewer == 0)
            return 0;
        EXPECT_TRUE(x_->wait_focused(viewer, patience_)) << "the viewer did not take the focus";
        if (main == MainWindow::Hidden) {
            EXPECT_FALSE(x_->is_viewable(main_window_)) << "the editor stays shown during a search";
        }
        return viewer;
    }

    // Waits for the console line that ends a search; false if it never came.
    bool wait_search_end(Millis timeout = xdriver::TIMEOUT)
    {
        return xdriver::wait_until(
            [&] {
                for (const std::string& line : app_->available_lines()) {
                    if (line.rfind("total nodes expanded: ", 0) == 0)
                        return true;
                }
                return false;
            },
            timeout);
    }

    // Waits until the window shows the vertical grid line between its first
    // two columns. The program is then past its start-up: a window resized
    // earlier, while the graphics library still sets the window up, would
    // start with its drawing area fitted to the new size instead of the
    // 400 x 300 it is created with.
    bool wait_for_grid(Window window)
    {
        const int y = block_size_ + block_size_ / 2;
        return xdriver::wait_until(
            [&] {
                // The line is centred on the cell boundary; which pixel column
                // a thin line lands in is the rasteriser's choice.
                for (const int x : {block_size_ - 1, block_size_}) {
                    const auto colour = x_->pixel(window, x, y);
                    if (colour && colour->near(WHITE, TOLERANCE))
                        return true;
                }
                return false;
            },
            patience_);
    }

    // A sanitizer report fails the test whatever else the test checked:
    // the program may have halted on it with a status the test never asked
    // for, or (after a report that does not halt) gone on as if nothing had
    // happened. Anything else on standard error, such as the graphics
    // library's notice that vertical synchronisation is unsupported, is
    // harmless.
    void TearDown() override
    {
        if (!app_)
            return;
        const std::string errors = app_->stderr_text();
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
            if (errors.find(report) != std::string::npos) {
                ADD_FAILURE() << binary_ << " wrote a sanitizer report (\"" << report << "\")";
                break;
            }
        }
        if (HasFailure() && !errors.empty())
            std::cerr << "--- stderr of " << binary_ << ":\n" << errors << "---\n";
    }

    // The next `expected.size()` console lines must be exactly these.
    void expect_lines(const std::vector<std::string>& expected)
    {
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto line = app_->read_line(patience_);
            ASSERT_TRUE(line.has_value()) << "console line " << i + 1 << " of " << expected.size()
                                          << " never came; expected \"" << expected[i] << "\"";
            ASSERT_EQ(*line, expected[i]) << "console line " << i + 1 << " of " << expected.size();
        }
    }

    void expect_pixels(Window window, const std::vector<PixelCheck>& checks,
                       int tolerance = TOLERANCE)
    {
        std::string report;
        if (x_->wait_pixels(window, checks, tolerance, &report, patience_))
            return;
        // Keep the picture for whoever reads the failure.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path = std::string("e2e-") + info->test_suite_name() + "-" +
                                 info->name() + "-" + std::to_string(++snapshots_) + ".ppm";
        const bool saved = x_->save_ppm(window, path);
        ADD_FAILURE() << "the window never showed the expected picture:\n"
                      << report << (saved ? "picture saved as " + path : "no picture saved");
    }

    // Holds Escape until the program ends (it polls the key once a frame),
    // then expects exit status 0.
    void quit_with_escape()
    {
        x_->hold_key_until(
            XK_Escape, [&] { return !app_->running(); }, patience_);
        expect_exit_status_zero();
    }

    void expect_exit_status_zero()
    {
        const auto status = app_->wait_exit(patience_);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        EXPECT_EQ(*status, 0);
    }

    // After the program has ended: its whole console output.
    std::vector<std::string> whole_output()
    {
        EXPECT_TRUE(app_->read_to_end(patience_));
        return app_->lines();
    }

    std::string binary_;
    std::string title_;
    int block_size_;
    // A command that runs the program (valgrind and its options, say);
    // empty to start the program itself.
    std::vector<std::string> launcher_;
    // The program's arguments; none unless a test sets them.
    std::vector<std::string> args_;
    // Whether the window opens showing the grid at the cells' own size (not
    // a scenario fitted into it).
    bool starts_with_grid_ = true;
    // How long anything waits for the program; longer for a slow launcher.
    Millis patience_ = xdriver::TIMEOUT;
    std::unique_ptr<xdriver::XSession> x_;
    std::unique_ptr<xdriver::Process> app_;
    std::vector<Window> foreign_windows_;
    Window main_window_ = 0;
    int snapshots_ = 0;
};

// A fixture run once with NumLock on and once off (GetParam()), NumLock
// left off after each case for the tests after it.
template <class Fixture>
class WithNumLock : public Fixture, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        if (this->x_)
            this->x_->set_num_lock(false);
        Fixture::TearDown();
    }
};

} // namespace e2e
