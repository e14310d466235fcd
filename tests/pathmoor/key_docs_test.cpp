/*
 * Checks the key names in the editor's and the viewer's key tables against those in the README and
 * the manual page, so a key changed in one place alone fails here. Both documents are read once,
 * before the tests run, and shared by them. A last test ties the names in each table row to its
 * bindings.
 */
#include "key_docs.hpp"

#include "editor/editor_keys.hpp"
#include "viewer/viewer_key_table.hpp"

#include <gtest/gtest.h>

namespace {

using key_docs::both;
using key_docs::mismatch;

const std::string README = key_docs::read_text(GRIDBENCH_SOURCE_DIR "/README.md");
const auto MAN_PAGE =
    key_docs::man_page_names(key_docs::read_text(GRIDBENCH_SOURCE_DIR "/packaging/pathmoor.1"));
// Built from README, so it must stay below it: globals in one file are initialised in order.
const key_docs::Names README_ZOOM =
    key_docs::readme_names(README, "### Zoom, pan and fit (editor and viewers)");
const std::string MAN_ZOOM = "In the editor and in a viewer:";

TEST(KeyDocs, TheEditorsKeysAreThoseOfTheReadmeAndTheManualPage)
{
    const key_docs::Names table = key_docs::table_names(pathmoor::editor_key_table());
    // The zoom keys have a section of their own, shared with the viewers, so they are joined to
    // the editor's before comparing.
    EXPECT_EQ(mismatch(both(key_docs::readme_names(README, "### Editor"), README_ZOOM), table), "");
    // Stops the test here if the heading is gone, since at() below would throw.
    ASSERT_EQ(MAN_PAGE.count("In the editor:"), 1u);
    EXPECT_EQ(mismatch(both(MAN_PAGE.at("In the editor:"), MAN_PAGE.at(MAN_ZOOM)), table), "");
}

TEST(KeyDocs, TheViewersKeysAreThoseOfTheReadmeAndTheManualPage)
{
    const key_docs::Names table = key_docs::table_names(pathmoor::viewer_key_table());
    EXPECT_EQ(mismatch(both(key_docs::readme_names(README, "### Viewer"), README_ZOOM), table), "");
    ASSERT_EQ(MAN_PAGE.count("In a viewer:"), 1u);
    EXPECT_EQ(mismatch(both(MAN_PAGE.at("In a viewer:"), MAN_PAGE.at(MAN_ZOOM)), table), "");
}

// The names the docs are checked against are those of the keys bound.
TEST(KeyDocs, EveryRowNamesTheKeysItBinds)
{
    EXPECT_EQ(key_docs::misnamed_rows(pathmoor::editor_key_table()), "");
    EXPECT_EQ(key_docs::misnamed_rows(pathmoor::viewer_key_table()), "");
}

} // namespace
