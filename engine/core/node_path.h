// NodePath: the address of a node in the scene tree.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/core_types.h"

// A path to a node: absolute ("/root/World/Player") or relative ("Player/Body", "..").
class NodePath {
public:
    NodePath() = default;
    NodePath(String path) : path_(std::move(path)) {}
    NodePath(const char* path) : path_(path) {}

    const String& str() const& { return path_; }
    // A temporary path hands its text over instead of copying it.
    String str() && { return std::move(path_); }
    bool is_empty() const { return path_.empty(); }
    bool is_absolute() const { return !path_.empty() && path_[0] == '/'; }
    // The names between the slashes, in order; empty names are dropped.
    std::vector<String> names() const;
    bool operator==(const NodePath& o) const { return path_ == o.path_; }
    bool operator!=(const NodePath& o) const { return path_ != o.path_; }

private:
    String path_;
};
