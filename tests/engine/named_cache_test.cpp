#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/widgets/named_cache.h"

namespace {

// A name found under one set of folders may mean another file under the next:
// the benchmarks put a scratch folder before the shipped assets, tests their fixtures.
TEST(NamedCache, EntriesLastOnlyWhileTheSearchFoldersStayTheSame) {
    engine::Files& files = engine::Files::instance();
    const std::vector<std::string> saved = files.searchPaths();
    engine::NamedCache<int> cache;

    files.setSearchPaths({"first"});
    EXPECT_EQ(cache.find("effect"), nullptr);
    cache.add("effect", 1);
    ASSERT_NE(cache.find("effect"), nullptr);
    EXPECT_EQ(*cache.find("effect"), 1);
    EXPECT_EQ(cache.find("other"), nullptr);

    files.setSearchPaths({"first"});  // the same folders set again
    ASSERT_NE(cache.find("effect"), nullptr);

    files.setSearchPaths({"scratch", "first"});
    EXPECT_EQ(cache.find("effect"), nullptr);
    cache.add("effect", 2);
    EXPECT_EQ(*cache.find("effect"), 2);

    files.setSearchPaths({"first"});
    EXPECT_EQ(cache.find("effect"), nullptr) << "an entry of other folders never comes back";
    files.setSearchPaths(saved);
}

}  // namespace
