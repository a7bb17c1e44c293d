// The NPC icon list generator over an icon folder of the test's own, and the committed list as
// its output.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/file_access.h"

#include "tests/tools/contenttool_run.h"

namespace {

namespace fs = std::filesystem;

const String ROOT = String(LIFESIM_BINARY_DIR) + "/test-gen-npc-icons";
const String LIST = "/resource/npc_data/npc_icon_list.json";

// A small picture file in that format ("png" or "jpg").
void picture(const String& file, const char* format) {
    // Parent folders are made here, so a path such as icon/nested/d.png needs no setup by the
    // caller.
    fs::create_directories(fs::path(file).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // A fatal assertion needs a function returning void, and it leaves only this helper, not the
    // test that called it.
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    const int rc = String(format) == "png" ? IMG_SavePNG(s, file.c_str()) : IMG_SaveJPG(s, file.c_str(), 90);
    SDL_FreeSurface(s);
    // Checked after the surface is freed, so a failed save does not leak it.
    ASSERT_EQ(rc, 0) << IMG_GetError();
}

String text_of(const String& file) {
    String text;
    FileAccess::read_text(file, text);
    return text;
}

}  // namespace

TEST(GenNpcIcons, ListsThePicturesOfTheIconFolderByName) {
    fs::remove_all(ROOT);
    const String icons = ROOT + "/resource/npc_data/icon/";
    picture(icons + "b.png", "png");
    picture(icons + "a.jpg", "jpg");
    picture(icons + "C.PNG", "png");  // extensions match in lower case only
    ASSERT_TRUE(FileAccess::write_text(icons + "notes.txt", "not a picture"));
    // The extension alone is not enough: this file is missing from the expected list because its
    // content is no picture.
    ASSERT_TRUE(FileAccess::write_text(icons + "broken.png", "not a picture either"));
    picture(icons + "nested/d.png", "png");  // sub-folders are not entered
    String out;
    ASSERT_EQ(run_contenttool("gen-npc-icons --content " + ROOT, &out), 0) << out;
    EXPECT_NE(out.find("生成完成：2张图片"), String::npos) << out;
    // Arrays compare in order. b.png was created before a.jpg, so the expected order comes from
    // the names and not from the order of creation.
    EXPECT_EQ(read_json_file(ROOT + LIST).as_dict().get("images"),
              Variant(Array{"resource/npc_data/icon/a.jpg", "resource/npc_data/icon/b.png"}));

    // An empty folder is a success that writes an empty list, unlike the missing folder further
    // down, which is an error.
    fs::remove_all(icons);
    fs::create_directories(icons);
    ASSERT_EQ(run_contenttool("gen-npc-icons --content " + ROOT, &out), 0) << out;
    EXPECT_NE(out.find("生成完成：0张图片"), String::npos);
    EXPECT_EQ(read_json_file(ROOT + LIST).as_dict().get("images"), Variant(Array{}));

    // No folder: the list stays as it was.
    fs::remove_all(icons);
    const String before = text_of(ROOT + LIST);
    EXPECT_EQ(run_contenttool("gen-npc-icons --content " + ROOT, &out), 256);
    EXPECT_NE(out.find("目录不存在"), String::npos) << out;
    EXPECT_EQ(text_of(ROOT + LIST), before);
}

TEST(GenNpcIcons, CommittedListIsWhatTheFolderGives) {
    // The generator overwrites the list in place, so it works on a copy of the content and the
    // committed file stays untouched.
    const String root = ROOT + "-content";
    fs::remove_all(root);
    fs::create_directories(root + "/resource/npc_data");
    fs::copy(String(LIFESIM_CONTENT_DIR) + "/resource/npc_data", root + "/resource/npc_data", fs::copy_options::recursive);
    // The copy already holds the committed list, so the comparison below means something only
    // after a successful run.
    ASSERT_EQ(run_contenttool("gen-npc-icons --content " + root), 0);
    // Compared as text, so layout and key order count as well as the values.
    EXPECT_EQ(text_of(root + LIST), text_of(String(LIFESIM_CONTENT_DIR) + LIST)) << "regenerate with contenttool gen-npc-icons";
}
