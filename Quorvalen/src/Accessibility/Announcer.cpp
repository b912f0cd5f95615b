/*
 * Drops empty texts and records the others before speak() gets them, whether or not they are then
 * heard.
 */
#include "Accessibility/Announcer.h"

#include "Accessibility/SpeechDispatcherAnnouncer.h"

namespace qv {

void Announcer::announce(const QString& text)
{
    if (text.isEmpty())
        return;
    lastAnnouncement_ = text;
    speak(text);
}

Announcer& Announcer::system()
{
    static SpeechDispatcherAnnouncer announcer;
    return announcer;
}

} // namespace qv
