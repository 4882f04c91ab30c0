// Switching microphone capture on and off; while it runs the frame timer is paced by captured blocks.
#pragma once

// Reopens the default microphone and starts it, unless capture already runs (stop 5016 when it cannot be reopened).
void startCapture();
// Stops capture if it runs; the device stays open.
void stopCapture();
