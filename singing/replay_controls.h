// The replay screen's controls: Quit, Pause/Resume and the position slider, their handlers and hints, the two
// action routines that the state machine's frames run, and the navigation frame.
#pragma once

void createReplayWidgets();
void handleReplayKey(unsigned char key, int x, int y);
void handleReplaySpecialKey(int key, int x, int y);
void handleReplayMouse(int button, int state, int x, int y);
void handleReplayMotion(int x, int y);
void handleReplayPassiveMotion(int x, int y);
void runReplayAction();
void runFrozenReplayAction();
void drawReplayNavigation();
void drawReplayButtons();
void drawReplaySlider();
void drawRescoreSlider();
// Quit: audio released, the schedule restarted, back to screen 23 at preparation.
void quitReplay();
