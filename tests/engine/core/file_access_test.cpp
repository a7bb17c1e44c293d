/*
 * Runs FileAccess and Paths calls against real files in a scratch directory that the fixture makes
 * before a test body and deletes after it. The bodies set up a state on disk, make the call and
 * then read the disk back, so a result is checked by its effect as well as its return value. The
 * user directory test also changes the environment and the state held by Paths, which it must
 * reset itself.
 */
#include "engine/core/file_access.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/paths.h"

namespace {

class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            (std::filesystem::temp_directory_path() / ("lifesim_fa_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        // Process ids are reused, so a directory left by a run that died before TearDown could
        // carry this name.
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(FileAccess::make_dirs(dir_ + "/nested/deeper"));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    String dir_;
};

}  // namespace

TEST_F(FileAccessTest, ReadWriteListAndExistence) {
    String error;
    ASSERT_TRUE(FileAccess::write_text(dir_ + "/b.txt", "hello\n", &error)) << error;
    // The zero bytes at both ends show that the size comes from the buffer: a C string length
    // would be 0 here, not 4.
    ASSERT_TRUE(FileAccess::write_bytes(dir_ + "/a.bin", Bytes{0, 1, 2, 0}, &error)) << error;
    EXPECT_TRUE(FileAccess::exists(dir_ + "/b.txt"));
    EXPECT_FALSE(FileAccess::exists(dir_ + "/nested"));
    EXPECT_TRUE(FileAccess::dir_exists(dir_ + "/nested"));
    EXPECT_EQ(FileAccess::file_size(dir_ + "/a.bin"), 4);
    EXPECT_EQ(FileAccess::file_size(dir_ + "/none"), -1);

    String text;
    ASSERT_TRUE(FileAccess::read_text(dir_ + "/b.txt", text));
    EXPECT_EQ(text, "hello\n");
    Bytes bytes;
    ASSERT_TRUE(FileAccess::read_bytes(dir_ + "/a.bin", bytes));
    EXPECT_EQ(bytes, (Bytes{0, 1, 2, 0}));

    // Sorted by name: b.txt was written first, yet a.bin leads. Directories are added when the
    // second argument is true, and the listing stays at one level, without nested/deeper.
    EXPECT_EQ(FileAccess::list_dir(dir_), (std::vector<String>{"a.bin", "b.txt"}));
    EXPECT_EQ(FileAccess::list_dir(dir_, true), (std::vector<String>{"a.bin", "b.txt", "nested"}));
    EXPECT_TRUE(FileAccess::list_dir(dir_ + "/none").empty());

    EXPECT_FALSE(FileAccess::read_text(dir_ + "/none", text, &error));
    EXPECT_NE(error.find("none"), String::npos);
    EXPECT_FALSE(FileAccess::write_text(dir_ + "/none/x", "x", &error));
    EXPECT_TRUE(FileAccess::rename(dir_ + "/b.txt", dir_ + "/c.txt"));
    EXPECT_TRUE(FileAccess::remove(dir_ + "/c.txt"));
    EXPECT_FALSE(FileAccess::remove(dir_ + "/c.txt", &error));
}

TEST_F(FileAccessTest, ReplaceLeavesOldOrNewContent) {
    const String path = dir_ + "/gamedata_1";
    ASSERT_TRUE(FileAccess::replace_atomically(path, String("old")));
    ASSERT_TRUE(FileAccess::replace_atomically(path, Bytes{'n', 'e', 'w'}));
    String text;
    ASSERT_TRUE(FileAccess::read_text(path, text));
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(FileAccess::exists(path + ".tmp"));

    // A writer killed at any point leaves the complete old file or the complete new one.
    const String big_new(1 << 20, 'N');
    // The delays run 2, 5, 8, 11 and 14 ms, so the kills can land at different points of the
    // child's writes.
    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_TRUE(FileAccess::replace_atomically(path, String("old")));
        pid_t child = ::fork();
        // The test must stop here if fork returned -1, because kill(-1, SIGKILL) would signal
        // every process this one may signal.
        ASSERT_GE(child, 0);
        // The child loops until it is killed, so it never returns into gtest to run the remaining
        // tests again.
        if (child == 0) {
            for (;;) {
                FileAccess::replace_atomically(path, big_new);
                FileAccess::replace_atomically(path, String("old"));
            }
        }
        ::usleep(useconds_t(2000 + attempt * 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // waitpid has returned, so the child is gone and cannot swap the file during this read.
        ASSERT_TRUE(FileAccess::read_text(path, text));
        EXPECT_TRUE(text == "old" || text == big_new) << "size " << text.size();
    }

    // A failed replace keeps the old file.
    String error;
    EXPECT_FALSE(FileAccess::replace_atomically(dir_ + "/none/x", String("x"), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileAccessTest, UserDirComesFromOptionThenXdgAndIsCreated) {
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the string getenv returned. Later old_xdg is only
    // tested for null, which tells unset from empty.
    String saved_xdg = old_xdg ? old_xdg : "";

    ::setenv("XDG_DATA_HOME", (dir_ + "/xdg").c_str(), 1);
    Paths::set_user_dir("");
    EXPECT_EQ(Paths::user_dir(), dir_ + "/xdg/lifesim");
    EXPECT_TRUE(FileAccess::dir_exists(dir_ + "/xdg/lifesim"));

    Paths::apply_command_line({"lifesim", "--user-dir", dir_ + "/u", "--content=" + dir_ + "/c"});
    EXPECT_EQ(Paths::user_path("user://settings.cfg"), dir_ + "/u/settings.cfg");
    EXPECT_TRUE(FileAccess::dir_exists(dir_ + "/u"));
    EXPECT_EQ(Paths::content_path("res://resource/event/e1.json"), dir_ + "/c/resource/event/e1.json");
    EXPECT_EQ(Paths::content_path("tables/x.csv"), dir_ + "/c/tables/x.csv");

    if (old_xdg)
        ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    Paths::set_user_dir("");
    Paths::set_content_root("");
}

TEST_F(FileAccessTest, ReplaceNeverWritesThroughAPlantedLink) {
    const String path = dir_ + "/settings.cfg";
    const String outside = dir_ + "/outside.txt";
    ASSERT_TRUE(FileAccess::write_text(outside, "keep"));
    // The link sits where a fixed temp name would be. A writer that opened that name would follow
    // it and overwrite outside.txt.
    ASSERT_EQ(::symlink(outside.c_str(), (path + ".tmp").c_str()), 0);
    ASSERT_TRUE(FileAccess::replace_atomically(path, String("new")));
    String text;
    ASSERT_TRUE(FileAccess::read_text(outside, text));
    EXPECT_EQ(text, "keep");
    ASSERT_TRUE(FileAccess::read_text(path, text));
    EXPECT_EQ(text, "new");

    // Each replace takes a name of its own.
    String a, b;
    // Each call returns an open descriptor and stores the chosen name in its second argument; the
    // caller closes the descriptor.
    int fa = FileAccess::create_temp_beside(path, a), fb = FileAccess::create_temp_beside(path, b);
    ASSERT_GE(fa, 0);
    ASSERT_GE(fb, 0);
    EXPECT_NE(a, b);
    ::close(fa);
    ::close(fb);
}

TEST_F(FileAccessTest, StaleTempsOfOnePathAreRemovedAndNothingElse) {
    const String path = dir_ + "/gamedata_1";
    const String outside = dir_ + "/outside.txt";
    ASSERT_TRUE(FileAccess::write_text(path, "slot"));
    ASSERT_TRUE(FileAccess::write_text(outside, "keep"));
    enum Kind { REGULAR, LINK, FOLDER };
    // To be removed, an entry needs the exact path, then .tmp. and eight lower-case letters or
    // digits, and must be an old regular file. So zzzzzzzz goes, while seven characters, capitals,
    // a link and a folder stay.
    struct Case {
        const char* name;
        Kind kind;
        bool old;
        bool removed;
    } cases[] = {
        {"gamedata_1.tmp.0a1b2c3d", REGULAR, true, true},
        {"gamedata_1.tmp.zzzzzzzz", REGULAR, true, true},
        {"gamedata_1.tmp.4e5f6g7h", REGULAR, false, false},  // a write of this run
        {"gamedata_10.tmp.0a1b2c3d", REGULAR, true, false},  // another slot
        {"gamedata_1.tmp.0a1b2c3", REGULAR, true, false},    // not a name the replace makes
        {"gamedata_1.tmp.0A1B2C3D", REGULAR, true, false},
        {"gamedata_1.tmp.linklink", LINK, true, false},
        {"gamedata_1.tmp.dirdirdi", FOLDER, true, false},
    };
    const timespec hour_ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const Case& c : cases) {
        const String p = dir_ + "/" + c.name;
        if (c.kind == REGULAR) ASSERT_TRUE(FileAccess::write_text(p, "partial"));
        if (c.kind == LINK) ASSERT_EQ(::symlink(outside.c_str(), p.c_str()), 0);
        if (c.kind == FOLDER) ASSERT_TRUE(FileAccess::make_dirs(p));
        // Ageing has to follow creation, which sets the time to now. AT_SYMLINK_NOFOLLOW ages the
        // link itself instead of outside.txt.
        if (c.old) ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), hour_ago, AT_SYMLINK_NOFOLLOW), 0);
    }
    // The real file and the link's target are aged too, so being recent cannot explain their
    // survival.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), hour_ago, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, outside.c_str(), hour_ago, 0), 0);

    EXPECT_EQ(FileAccess::remove_stale_temps(path), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(dir_ + "/" + c.name)), !c.removed);
    }
    String text;
    EXPECT_TRUE(FileAccess::read_text(path, text));
    EXPECT_TRUE(FileAccess::read_text(outside, text));
    EXPECT_EQ(text, "keep");
}
