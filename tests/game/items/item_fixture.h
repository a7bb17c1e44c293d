// A throw-away content root for item tests: write records and seeds into it, point the content
// root at it for the test's lifetime, and capture the error and warning lines it provokes.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/render/glyph_table.h"
#include "engine/scene/resource_loader.h"

class ItemContentRoot {
public:
    explicit ItemContentRoot(const String& name)
        : root_(std::filesystem::path(LIFESIM_BINARY_DIR) / ("items_fixture_" + name)), saved_(Paths::content_root()) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        Paths::set_content_root(root_.string());
        ResourceLoader::clear_cache();
        GlyphTable::reload();
        sink_ = add_print_sink([this](PrintChannel ch, const String& text) {
            if (ch != PrintChannel::LINE) lines.push_back(text);
        });
    }
    ~ItemContentRoot() {
        remove_print_sink(sink_);
        Paths::set_content_root(saved_);
        ResourceLoader::clear_cache();
        GlyphTable::reload();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes a file under the root (parent folders made).
    void write(const String& rel, const String& text) const {
        const std::filesystem::path file = root_ / rel;
        std::filesystem::create_directories(file.parent_path());
        FileAccess::write_text(file.string(), text);
    }
    // An item record file: id, then extra JSON members.
    void item(const String& rel, const String& id, const String& members = "") const {
        write(rel + ".json",
              R"({"record_type": "Item", "id": ")" + id + "\"" + (members.empty() ? "" : ", " + members) + "}");
    }
    const std::filesystem::path& root() const { return root_; }
    bool logged(const String& part) const {
        for (const String& l : lines)
            if (l.find(part) != String::npos) return true;
        return false;
    }

    std::vector<String> lines;

private:
    std::filesystem::path root_;
    String saved_;
    int sink_ = 0;
};
