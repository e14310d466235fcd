/*
 * Holds the keys named in the README and the manual page against the editor's key table, and that
 * table's names against the keys it binds, so documents and bindings cannot drift apart unnoticed.
 */
#include "key_docs.hpp"

#include "editor/field_keys.hpp"

#include <gtest/gtest.h>

namespace {

TEST(KeyDocs, TheEditorsKeysAreThoseOfTheReadmeAndTheManualPage)
{
    const key_docs::Names table = key_docs::table_names(heatloom::field_key_table());
    const std::string readme = key_docs::read_text(GRIDBENCH_SOURCE_DIR "/README.md");
    EXPECT_EQ(key_docs::mismatch(key_docs::readme_names(readme, "## heatloom"), table), "");
    const auto man_page =
        key_docs::man_page_names(key_docs::read_text(GRIDBENCH_SOURCE_DIR "/packaging/heatloom.1"));
    // Stops the test before at(), which throws on a missing key.
    ASSERT_EQ(man_page.count(""), 1u);
    EXPECT_EQ(key_docs::mismatch(man_page.at(""), table), "");
}

// The names the docs are checked against are those of the keys bound.
TEST(KeyDocs, EveryRowNamesTheKeysItBinds)
{
    EXPECT_EQ(key_docs::misnamed_rows(heatloom::field_key_table()), "");
}

} // namespace
