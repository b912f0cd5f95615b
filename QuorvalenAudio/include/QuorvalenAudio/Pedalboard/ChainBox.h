#pragma once

#include "QuorvalenAudio/Pedalboard/ChainStage.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

/// Carries the chain from the main thread to the render thread without the render thread ever
/// waiting. The main thread writes a pending chain under a flag and bumps its version; the render
/// thread tries the flag once per cycle and, when it gets it and the versions differ, copies the chain
/// into arrays only it uses, then acknowledges the version it now runs.
///
/// The box owns the plug-in stages. A stage that leaves the chain is retired with the version that
/// replaced it and freed on the main thread once the render thread has acknowledged that version (or a
/// later one), so no cycle can still be running it; without a running render thread the main thread
/// takes the chain over itself.
class ChainBox {
public:
    static constexpr int capacity = 64;

    struct StageRecord {
        std::string key; // the stage's chain token
        std::shared_ptr<ChainStage> stage;
    };

    /// Publishes the order without stages and takes it over at once. [main thread]
    explicit ChainBox(const std::vector<std::string>& order);
    ChainBox(const ChainBox&) = delete;
    ChainBox& operator=(const ChainBox&) = delete;

    /// Makes `order` with `stages` the pending chain (its first 64 entries); a stage token without a
    /// stage is dropped. Frees what the render thread has let go of. [main thread]
    void publish(const std::vector<std::string>& order, std::vector<StageRecord> stages);
    /// Frees the retired stages whose replacement the render thread has acknowledged. [main thread]
    void releaseAcknowledged();
    /// Takes the pending chain over on the calling thread and frees every retired stage. [main thread,
    /// while no render thread runs the box]
    void takeOverIdle();

    /// Takes the pending chain over when the flag is free and the version is new. [audio thread]
    /// QV_REALTIME
    void takeOver() noexcept;
    /// The chain of the render thread. [audio thread]
    [[nodiscard]] int activeCount() const noexcept { return activeCount_; }
    [[nodiscard]] int activeEntry(int index) const noexcept
    {
        return active_[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] ChainStage* activeStage(int index) const noexcept
    {
        return activeStages_[static_cast<std::size_t>(index)];
    }

    [[nodiscard]] std::int64_t pendingVersion() const noexcept { return pendingVersion_.load(); }
    [[nodiscard]] std::int64_t acknowledgedVersion() const noexcept { return acknowledged_.load(); }
    /// Stage lists kept for the render thread. [main thread]
    [[nodiscard]] std::size_t retiredCount() const noexcept { return retired_.size(); }
    /// Stages of the last publish. [main thread]
    [[nodiscard]] const std::vector<StageRecord>& stages() const noexcept { return stages_; }

private:
    struct Retired {
        std::int64_t replacedBy;
        std::vector<StageRecord> stages;
    };
    void lock() noexcept;
    void copyPendingToActive() noexcept;

    std::atomic<bool> busy_{false};
    std::array<int, capacity> pending_{};
    std::array<ChainStage*, capacity> pendingStages_{};
    int pendingCount_ = 0;
    std::atomic<std::int64_t> pendingVersion_{0};

    std::array<int, capacity> active_{};
    std::array<ChainStage*, capacity> activeStages_{};
    int activeCount_ = 0;
    std::int64_t activeVersion_ = -1;
    std::atomic<std::int64_t> acknowledged_{-1};

    std::vector<StageRecord> stages_;
    std::vector<Retired> retired_;
};

} // namespace qv
