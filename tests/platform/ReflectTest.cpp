// Enumeration reflection: the one SALON_ENUM list gives the names and values at compile time (for
// tables derived from it) and the run-time info the loader, the state dump and operation calls use.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/Reflect.h"
#include "tests/support/TestLinks.h"

namespace salon {
namespace {

TEST(EnumReflection, CompileTimeListsAndRunTimeInfoAgree) {
    constexpr auto& names = EnumNames<TestMood>();
    constexpr auto& values = EnumValues<TestMood>();
    static_assert(names.size() == 3 && values.size() == 3);
    EXPECT_EQ(names[0], "calm");
    EXPECT_EQ(names[1], "busy");
    EXPECT_EQ(names[2], "sleepy");
    EXPECT_EQ(values[2], TestMood::sleepy) << "values keep their own numbers (sleepy is 5)";

    const EnumInfo* info = EnumReflection<TestMood>::Info();
    ASSERT_EQ(info->values.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(info->values[i].first, names[i]);
        EXPECT_EQ(info->values[i].second, static_cast<int32_t>(values[i]));
    }
    EXPECT_STREQ(info->NameOf(5), "sleepy");
    EXPECT_EQ(info->NameOf(2), nullptr);
}

TEST(EnumReflection, NamesAreSplitAtCommasWithoutTheirSpaces) {
    struct Case {
        std::string_view list;
        std::array<std::string_view, 3> names;
    } cases[] = {
        {"a, b, c", {"a", "b", "c"}},
        {"a,b,c", {"a", "b", "c"}},
        {"  first ,second  ,  third", {"first", "second", "third"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::CountNames(c.list), 3u) << c.list;
        EXPECT_EQ(detail::SplitNames<3>(c.list), c.names) << c.list;
    }
    EXPECT_EQ(detail::CountNames("only"), 1u);
}

}  // namespace
}  // namespace salon
