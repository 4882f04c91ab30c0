// The sheet's layers are not drawn yet: the replay screen shows its controls over an empty sheet.
#include "singing/replay_sheet.h"

void drawReplaySheet(const SheetFrameView& view) { (void)view; }

void drawCountOffAnimation(int32_t frame) { (void)frame; }
