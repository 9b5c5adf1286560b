/*
 * Switches a shop button's lock and outline objects, skipping unset references.
 */
#include "progression/ButtonClickWear.h"

void ButtonClickWear::Unlock() {
    if (lockImg) lockImg->SetActive(false);
}

void ButtonClickWear::Select(bool DoSelect) {
    if (OutlineImg) OutlineImg->SetActive(DoSelect);
}
