#pragma once

namespace association {
struct Places;
}

// The start's check whether Pomelo is the default browser. Already the default: registered
// again without a word, so that a moved or upgraded program stays registered; the desktop's
// defaults are left as they are, since the user may have chosen another browser there.
// Otherwise, while "CheckDefault" is "yes", the prompt asks; Yes registers, Yes and No both keep
// the prompt's box in "CheckDefault", and closing the prompt from its title bar changes nothing.
// When the desktop side of an asked-for registration cannot be written the user is told.
void CheckDefaultBrowserAtStart();
void CheckDefaultBrowserAtStart(const association::Places &places);
