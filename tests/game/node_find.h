#pragma once
// Finding a node of a screen by its name, for tests that tap or inspect it.
#include <string>

#include "engine/Node.h"

// The first node named `name` in the tree under `n` (n itself included), or nullptr.
inline engine::Node* findNamed(engine::Node& n, const std::string& name) {
    if (n.getName() == name) return &n;
    for (const auto& c : n.getChildren())
        if (auto* f = findNamed(*c, name)) return f;
    return nullptr;
}
