#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game::terrain {

// Stirs the water on its object: every so often it presses on one of a row of slots for a moment, taking
// each slot once before any twice. It acts only if an owner steps it, and no battle does.
class WavesGenerator final : public engine::Component {
public:
    static void Describe(engine::Schema<WavesGenerator>& schema);

    void CustomUpdate();

private:
    // One press under way; times are seconds.
    struct AffectionTask {
        int columnIndex = 0;
        int waveArm = 0;
        float taskDuration = 0;
        float timeSpent = 0;
        float maxForce = 0;
    };

    void OnCreated() override;
    // Every slot once more, the last first.
    void FillAffectedColumns();
    void DoWaveAffection();
    // From the newest press to the oldest: each presses on for the frame, or is dropped once it has lasted.
    void UpdateTasks(float deltaTime);
    void Advance(AffectionTask& task, float deltaTime);

    float randomizeFactor = 0;
    float affectionDelay = 3;  // Seconds between presses.
    int affectorsCount = 10;
    float firstAffectorPos = 0;  // Both as shares of the strip.
    float distanceBetweenAffectors = 0;
    int waveArm = 3;                  // Columns to each side.
    float taskDuration = 0.3f;        // Seconds of a press.
    float affectionMaxForce = 0.05f;  // Velocity taken in a frame, at the middle of a press.

    engine::Ref<class WaterArea> waterArea;
    std::vector<AffectionTask> tasks;
    std::vector<int> unusedSlots;
    float affectionTimer = 0;  // Seconds until the next press.
};

}  // namespace game::terrain
