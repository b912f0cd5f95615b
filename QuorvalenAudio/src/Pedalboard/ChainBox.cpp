/*
 * Hands a pedal order and its plug-in stages to the render thread without making that thread wait.
 * publish fills the pending slots under a spin flag and raises the version; takeOver copies them
 * to the active slots once it sees a version it does not have yet, then acknowledges it. The slots
 * hold raw pointers, so replaced stages stay in retired_ until the acknowledged version reaches
 * the one that replaced them.
 */
#include "QuorvalenAudio/Pedalboard/ChainBox.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <algorithm>
#include <thread>

namespace qv {

ChainBox::ChainBox(const std::vector<std::string>& order)
{
    publish(order, {});
    takeOverIdle();
}

void ChainBox::publish(const std::vector<std::string>& order, std::vector<StageRecord> stages)
{
    std::vector<std::string> keys;
    for (const auto& record : stages)
        keys.push_back(record.key);
    const auto entries = PedalChain::entries(order, keys);
    releaseAcknowledged();
    // The number is the version this call publishes further down, the first one whose slots no
    // longer point at these stages.
    if (!stages_.empty())
        retired_.push_back({pendingVersion_.load() + 1, std::move(stages_)});
    stages_ = std::move(stages);

    lock();
    pendingCount_ = std::min(static_cast<int>(entries.size()), capacity);
    for (int i = 0; i < pendingCount_; ++i) {
        const int entry = entries[static_cast<std::size_t>(i)];
        // Built-in entries give a negative index here and so a null stage, which tells the
        // renderer to ask the rack instead.
        const int stage = entry - PedalChain::firstPluginEntry;
        pending_[static_cast<std::size_t>(i)] = entry;
        pendingStages_[static_cast<std::size_t>(i)] =
            stage >= 0 && stage < static_cast<int>(stages_.size())
                ? stages_[static_cast<std::size_t>(stage)].stage.get()
                : nullptr;
    }
    pendingVersion_.fetch_add(1, std::memory_order_relaxed);
    busy_.store(false, std::memory_order_release);
}

void ChainBox::releaseAcknowledged()
{
    const auto acknowledged = acknowledged_.load(std::memory_order_acquire);
    std::erase_if(retired_,
                  [acknowledged](const Retired& record) { return record.replacedBy <= acknowledged; });
}

void ChainBox::takeOverIdle()
{
    takeOver();
    releaseAcknowledged();
}

void ChainBox::lock() noexcept
{
    // The render thread holds the flag only for a copy of 64 entries.
    while (busy_.exchange(true, std::memory_order_acquire))
        std::this_thread::yield();
}

void ChainBox::takeOver() noexcept
{
    // Tries the flag once: if a publish is under way, the old chain plays on and the next call
    // tries again.
    if (busy_.exchange(true, std::memory_order_acquire))
        return;
    const auto version = pendingVersion_.load(std::memory_order_relaxed);
    if (version != activeVersion_) {
        copyPendingToActive();
        activeVersion_ = version;
    }
    busy_.store(false, std::memory_order_release);
    acknowledged_.store(activeVersion_, std::memory_order_release);
}

void ChainBox::copyPendingToActive() noexcept
{
    std::copy_n(pending_.begin(), pendingCount_, active_.begin());
    std::copy_n(pendingStages_.begin(), pendingCount_, activeStages_.begin());
    activeCount_ = pendingCount_;
}

} // namespace qv
