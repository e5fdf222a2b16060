#pragma once
// The opening guide starts again (the opening comic's end and the defeat panel's guide
// restart): its state back to 1, skill 2 back to level 0, the campaign frontier at chapter 1,
// level 1, easy, and that level of the level table chosen for the next battle.
namespace openingguide {

// `who` names the caller in the log line when the level table has no such level (the chosen
// level is then left as it is).
void restart(const char* who);

} // namespace openingguide
