/*
 * Makes waves by pushing down the velocities of neighbouring water columns in short, overlapping
 * presses. CustomUpdate runs a countdown; when it expires, DoWaveAffection draws a slot and queues
 * a task, and UpdateTasks then adds the running tasks' pushes to the WaterArea's columns.
 * OnCreated must have run first, since it finds that WaterArea and starts the countdown.
 */
#include "game/battle/terrain/water/waves_generator.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/services/util/random_utility.h"

namespace game::terrain {

void WavesGenerator::Describe(engine::Schema<WavesGenerator>& schema) {
    schema.Field("randomizeFactor", &WavesGenerator::randomizeFactor)
        .Field("affectionDelay", &WavesGenerator::affectionDelay)
        .Field("affectorsCount", &WavesGenerator::affectorsCount)
        .Field("firstAffectorPos", &WavesGenerator::firstAffectorPos)
        .Field("distanceBetweenAffectors", &WavesGenerator::distanceBetweenAffectors)
        .Field("waveArm", &WavesGenerator::waveArm)
        .Field("taskDuration", &WavesGenerator::taskDuration)
        .Field("affectionMaxForce", &WavesGenerator::affectionMaxForce);
}

void WavesGenerator::OnCreated() {
    waterArea = Object().RequireComponent<WaterArea>();
    affectionTimer = affectionDelay;
}

void WavesGenerator::CustomUpdate() {
    const float deltaTime = engine::Time().Delta();
    affectionTimer -= deltaTime;
    // Without slots there would be nothing for DoWaveAffection to draw from. At most one press
    // starts per call, and the full delay is set again, so a long frame does not cause a burst.
    if (affectionTimer < 0 && affectorsCount > 0) {
        DoWaveAffection();
        affectionTimer = affectionDelay;
    }
    UpdateTasks(deltaTime);
}

void WavesGenerator::FillAffectedColumns() {
    for (int slot = affectorsCount - 1; slot >= 0; --slot) {
        unusedSlots.push_back(slot);
    }
}

void WavesGenerator::DoWaveAffection() {
    if (unusedSlots.empty()) {
        FillAffectedColumns();
    }
    const auto drawn = unusedSlots.begin() + static_cast<std::ptrdiff_t>(engine::Random().Index(unusedSlots));
    // With a first position of 0.25 and a distance of 0.125, slot 2 gives 0.5, which is column 100
    // of 200. The slot is read before the erase, which invalidates the iterator.
    const float share = firstAffectorPos + distanceBetweenAffectors * static_cast<float>(*drawn);
    unusedSlots.erase(drawn);

    AffectionTask& task = tasks.emplace_back();
    task.columnIndex =
        engine::TruncateToInt(engine::Clamp01(share) * static_cast<float>(waterArea->ColumnData().size()));
    task.taskDuration = services::RandomFactor::ApplyRandomFactor(taskDuration, randomizeFactor);
    task.maxForce = services::RandomFactor::ApplyRandomFactor(affectionMaxForce, randomizeFactor);
    task.waveArm = services::RandomFactor::ApplyRandomFactor(waveArm, randomizeFactor);
}

void WavesGenerator::UpdateTasks(float deltaTime) {
    // Going backwards, an erase shifts only tasks that have already been handled.
    for (std::size_t i = tasks.size(); i-- > 0;) {
        if (tasks[i].timeSpent < tasks[i].taskDuration) {
            Advance(tasks[i], deltaTime);
        } else {
            tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void WavesGenerator::Advance(AffectionTask& task, float deltaTime) {
    task.timeSpent += deltaTime;
    const float half = task.taskDuration / 2;
    // Rises evenly to the maximum at half time and falls again: with 0.3 seconds and a maximum of
    // 0.05, the force at 0.075 seconds is 0.025. A task of zero duration is dropped by UpdateTasks
    // before it gets here, so half is not zero.
    const float force = task.maxForce * (1 - std::abs(half - task.timeSpent) / half);
    std::vector<WaterColumn>& columns = waterArea->ColumnData();
    for (int step = -task.waveArm; step <= task.waveArm; ++step) {
        const int index = task.columnIndex + step;
        if (index >= 0 && index < static_cast<int>(columns.size())) {
            // The middle is treated apart because an arm of 0 would divide by zero. With an arm of
            // 3 the push falls from full at the middle to about 0.94, 0.75 and 0 of it.
            const float reach = step == 0 ? 0 : static_cast<float>(step) / static_cast<float>(task.waveArm);
            columns[index].velocity -= force * std::sqrt(1 - reach * reach);
        }
    }
}

}  // namespace game::terrain
