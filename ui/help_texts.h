// The two fixed information texts of the window: the help (double click on the transition
// diagram) and the About message. Lines are joined by single carriage returns.
#pragma once

extern const char* const kHelpText;
extern const char* const kAboutText;
