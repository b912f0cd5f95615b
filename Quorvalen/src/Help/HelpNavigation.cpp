/*
 * Keeps one shared current help page and signals every setting, even an unchanged one.
 */
#include "Help/HelpNavigation.h"

namespace qv {

HelpNavigation& HelpNavigation::shared()
{
    static HelpNavigation navigation;
    return navigation;
}

void HelpNavigation::setSection(HelpSection section)
{
    section_ = section;
    emit sectionChanged(section);
}

} // namespace qv
