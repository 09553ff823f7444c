#include "platform/backends/device/PreferenceStore.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFiles.h"

namespace salon {
namespace {

TEST(DevicePreferences, FileStoreKeepsEntriesAcrossRunsUntilCleared) {
    test::TempFolder folder;
    const std::string path = folder.Path("config/salon/prefs.json");
    {
        PreferenceStore store;
        store.UseFile(path);  // no file yet: empty, folders made on the first write
        EXPECT_EQ(store.Size(), 0u);
        store.Set("sound", "off");
        store.Set("quote\"key", "line\nbreak");
    }
    PreferenceStore again;
    again.UseFile(path);
    EXPECT_EQ(again.Get("sound", ""), "off");
    EXPECT_EQ(again.Get("quote\"key", ""), "line\nbreak");
    again.Clear();
    PreferenceStore third;
    third.UseFile(path);
    EXPECT_EQ(third.Size(), 0u);

    folder.Write("broken.json", "{\"a\": ");
    PreferenceStore broken;
    broken.UseFile(folder.Path("broken.json"));  // logged, taken as empty, never a crash
    EXPECT_EQ(broken.Size(), 0u);
}

}  // namespace
}  // namespace salon
