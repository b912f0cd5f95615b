/*
 * Runs one load at a time through the given loader and keeps the last failure until it is cleared
 * or replaced, emitting changed() at each step.
 */
#include "Plugins/PluginLoadController.h"

#include <QPointer>

namespace qv {

PluginLoadController::PluginLoadController(Loader loader, std::function<bool()> isRunning,
                                           std::function<QString()> refusal, QObject* parent)
    : QObject(parent), loader_(std::move(loader)), isRunning_(std::move(isRunning)),
      refusal_(std::move(refusal))
{
}

void PluginLoadController::load(const std::string& uri, const QString& name)
{
    if (isLoading_)
        return;
    // Set before the loader runs, so that a completion called at once can reset it.
    isLoading_ = true;
    emit changed();
    QPointer<PluginLoadController> self(this);
    loader_(uri, [self, name](bool loaded) {
        if (!self)
            return;
        self->isLoading_ = false;
        if (!loaded) {
            // The refusal is asked for only when the engine runs, and may be left unset.
            const bool stopped = !self->isRunning_();
            self->failure_ =
                PluginLoadFailure{name, stopped, stopped || !self->refusal_ ? QString() : self->refusal_()};
        }
        emit self->changed();
    });
}

void PluginLoadController::clearFailure()
{
    if (!failure_)
        return;
    failure_.reset();
    emit changed();
}

} // namespace qv
