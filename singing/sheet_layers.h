// The layers of the replay's song sheet, in the order the composition draws them, and the drawing primitives
// they share. Every layer places things with the rules of sheet_geometry.h and reads the song, the take and
// the replay's state; none of them changes any of it.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "singing/sheet_geometry.h"

// --- primitives -------------------------------------------------------------------------------------------
void setSheetColour(const SheetColour& colour);
// The axis of the current view: SheetView's spaced start, SheetScrollSpeed and StaffNoteStartX.
SheetAxis currentSheetAxis();
// A picture of NotationTextures or SingerTextures; 0 for NoSheetPicture or an entry outside the table.
GLuint notationTexture(int32_t picture);
GLuint singerTexture(int32_t picture);
// Textured pictures: colour (1, 1, 1, 0.4), 2D textures, back faces culled, alpha test above 0.1.
void beginSheetPictures();
// One quad of the texture from (x, y) to (x + width, y + height), counter-clockwise; nothing for texture 0.
void sheetPictureQuad(GLuint texture, double x, double y, double width, double height, float z);
// Texturing off; culling and the alpha test too unless the drawer keeps them on.
enum PictureEnd : int32_t { PicturesOff = 0, KeepCullingAndAlphaTest = 1 };
void endSheetPictures(int32_t end);
// One picture with the whole convention around it.
void drawSheetPicture(GLuint texture, double x, double y, double width, double height, float z);

// --- the page turn and the beat marker (sheet shift) ------------------------------------------------------
void drawSheetShiftBand();
void drawBeatMarkerTrail();

// --- staff, signatures, header and part bands -------------------------------------------------------------
void drawSheetStaffLines();
void drawSheetClefs();
void drawKeySignature();
void drawTimeSignature();
void drawSongHeader();
void drawTempoText();
void drawPartRangeBands();

// --- notes, rests and ledger lines ------------------------------------------------------------------------
void drawSheetNotes();
void drawNoteGlyph(int32_t ticks, int32_t style, int32_t beamState, double y, double x);
void drawRestGlyph(int32_t ticks, double x, double y, int32_t style);
void drawSheetLedgerLines(int32_t count, double x, double y0);
void drawSheetPitchDot(double x, double y);
void drawIntervalNotePicture(double x);

// --- beams, tuplets, slurs, bar lines, accidentals and decorations (b: the play cursor NextMelodyNote) ------
void drawBeamsAndTuplets(int32_t b);
void drawSlurs(int32_t b);
void drawBarLines(int32_t b);
void drawAccidentals(int32_t b);
void drawDecorations(int32_t b);

// --- text rows and scores (b: NextMelodyNote, c: NextChord) -----------------------------------------------
void drawLyricsRow(int32_t b);
void drawNoteLabelRow(int32_t b);
void drawCountingRow();
void drawChordRow(int32_t c);
void drawChordAccents(int32_t c);
void drawScores();

// --- what the singer did ------------------------------------------------------------------------------------
void drawSungPitchTrack();
void drawAmplitudeBars();
void drawOnsetMarks();
void drawScope();
// --- kept for the program's life: the scope's trigger kind between frames ---------------------------------
extern int32_t ScopeTriggerKind;

// --- the singer -------------------------------------------------------------------------------------------
void drawSingerFigure();
