#include "key_docs.hpp"

#include "editor/editor_keys.hpp"
#include "viewer/viewer_key_table.hpp"

#include <gtest/gtest.h>

namespace {

using key_docs::both;
using key_docs::mismatch;

const std::string readme = key_docs::read_text(GRIDBENCH_SOURCE_DIR "/README.md");
const auto man_page =
    key_docs::man_page_names(key_docs::read_text(GRIDBENCH_SOURCE_DIR "/packaging/pathmoor.1"));
const key_docs::Names readme_zoom =
    key_docs::readme_names(readme, "### Zoom, pan and fit (editor and viewers)");
const std::string man_zoom = "In the editor and in a viewer:";

TEST(KeyDocs, TheEditorsKeysAreThoseOfTheReadmeAndTheManualPage)
{
    const key_docs::Names table = key_docs::table_names(pathmoor::editor_key_table());
    EXPECT_EQ(mismatch(both(key_docs::readme_names(readme, "### Editor"), readme_zoom), table), "");
    ASSERT_EQ(man_page.count("In the editor:"), 1u);
    EXPECT_EQ(mismatch(both(man_page.at("In the editor:"), man_page.at(man_zoom)), table), "");
}

TEST(KeyDocs, TheViewersKeysAreThoseOfTheReadmeAndTheManualPage)
{
    const key_docs::Names table = key_docs::table_names(pathmoor::viewer_key_table());
    EXPECT_EQ(mismatch(both(key_docs::readme_names(readme, "### Viewer"), readme_zoom), table), "");
    ASSERT_EQ(man_page.count("In a viewer:"), 1u);
    EXPECT_EQ(mismatch(both(man_page.at("In a viewer:"), man_page.at(man_zoom)), table), "");
}

// The names the docs are checked against are those of the keys bound.
TEST(KeyDocs, EveryRowNamesTheKeysItBinds)
{
    EXPECT_EQ(key_docs::misnamed_rows(pathmoor::editor_key_table()), "");
    EXPECT_EQ(key_docs::misnamed_rows(pathmoor::viewer_key_table()), "");
}

} // namespace
