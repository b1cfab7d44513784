#pragma once

// What the user clicks or types reaches only a window that was on screen and
// open to input when it was given.
//
// While an action waits for another program's lock the program reads nothing
// from the user, and what was given meanwhile would be handled once the wait
// is over, on what the action left on screen: a click given to the card
// behind a modal list would save or blank the card the list had just loaded.
// So the wait shows the busy cursor, and what the user gave the windows until
// it ends is dropped, however it ends. Input that reaches a hidden window,
// given before the program hid it, is dropped too: it would run a button the
// user can no longer see.
//
// The window set turns this on while it exists.
void StartInputGuard();
void StopInputGuard();
