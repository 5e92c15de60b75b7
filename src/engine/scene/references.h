#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene/blueprint.h"
#include "engine/scene/component.h"

// The inside of templates; only this folder includes it.
namespace engine {

// While a live object is cloned, what JSON cannot hold is put here and written as its number.
class ReferenceRecorder {
public:
    std::vector<const Owner*> owners;
    std::vector<std::shared_ptr<const void>> shared;
};

// Turns what a field says into an object of the copy being built.
class ReferenceResolver {
public:
    // For a copy of a template.
    std::span<SceneObject* const> objects;  // By blueprint index.
    const Blueprint* scope = nullptr;
    const Blueprint* self = nullptr;

    // For a clone.
    const ReferenceRecorder* recorded = nullptr;
    const std::map<const Owner*, Owner*>* copies = nullptr;
};

}  // namespace engine
