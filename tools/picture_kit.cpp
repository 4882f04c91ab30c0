// Fonts through FreeType straight from their files (no font lookup that could differ between machines),
// glyphs of the music font by their names.
#include "tools/picture_kit.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "tools/generation_failure.h"

namespace {
constexpr char TextFontRegular[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char TextFontBold[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr char LilyPondFolder[] = "/usr/share/lilypond";
// A path relative to each folder directly under LilyPondFolder. findMusicFont tries it in every
// one of them.
constexpr char MusicFontFile[] = "fonts/otf/emmentaler-20.otf";
// The Debian packages that bring them, named when one is missing.
constexpr char TextFontPackage[] = "fonts-dejavu-core";
constexpr char MusicFontPackage[] = "lilypond-fonts";
// cairo's font size is the em, so a staff space of 5 pixels gives a font size of 20.
constexpr double StaffSpacesPerEm = 4.0;

// Kept for the process's life: cairo holds on to font faces in its caches.
struct FontState {
  // Stays null until openPictureFonts runs. A non-null value is what makes any later call return
  // at once.
  FT_Library library = nullptr;
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;
  cairo_font_face_t* music = nullptr;
  // Filled in once by openPictureFonts and only read after that, through glyphIndex.
  std::map<std::string, unsigned long> musicGlyphs;  // glyph name -> glyph index
};
// openPictureFonts must run before any text or music drawing. Until then the faces are null and
// every glyph lookup fails.
FontState Fonts;

// The FreeType face is handed to cairo and is not released here, which matches FontState's
// lifetime. faceOut passes the face out only to a caller that needs it for glyph names.
cairo_font_face_t* openFace(const std::string& path, const char* package, FT_Face* faceOut) {
  FT_Face face = nullptr;
  if (FT_New_Face(Fonts.library, path.c_str(), 0, &face) != 0) failGeneration("cannot open the font " + path + " (Debian package " + package + ")");
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) failGeneration("cairo cannot use the font " + path);
  if (faceOut != nullptr) *faceOut = face;
  return cairoFace;
}

// If LilyPondFolder is absent, error is set and the loop does nothing, so the same "missing"
// failure follows. When there are several matches, sorting and taking the last makes the choice
// independent of the directory's listing order.
std::string findMusicFont() {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(LilyPondFolder, error)) {
    const std::filesystem::path candidate = entry.path() / MusicFontFile;
    if (std::filesystem::exists(candidate)) found.push_back(candidate.string());
  }
  if (found.empty()) failGeneration("the music font Emmentaler is missing: no " + std::string(LilyPondFolder) + "/*/" + MusicFontFile +
                   " (Debian package " + MusicFontPackage + ")");
  std::sort(found.begin(), found.end());
  return found.back();
}

unsigned long glyphIndex(const char* glyphName) {
  const auto found = Fonts.musicGlyphs.find(glyphName);
  // An unknown name stops the generation instead of drawing some other glyph.
  if (found == Fonts.musicGlyphs.end()) failGeneration("drawMusicGlyph", std::string("no glyph ") + glyphName);
  return found->second;
}
}  // namespace

void openPictureFonts() {
  if (Fonts.library != nullptr) return;
  if (FT_Init_FreeType(&Fonts.library) != 0) failGeneration("openPictureFonts", "FreeType did not start");
  Fonts.regular = openFace(TextFontRegular, TextFontPackage, nullptr);
  Fonts.bold = openFace(TextFontBold, TextFontPackage, nullptr);
  FT_Face music = nullptr;
  Fonts.music = openFace(findMusicFont(), MusicFontPackage, &music);
  // Glyph names are looked up here, once, so that no drawing thread touches the FreeType face.
  char name[128];
  // Glyphs whose name FreeType cannot give are skipped. If a name occurs twice, operator[] keeps
  // the later index.
  for (FT_Long index = 0; index < music->num_glyphs; ++index) {
    if (FT_Get_Glyph_Name(music, static_cast<FT_UInt>(index), name, sizeof name) == 0)
      Fonts.musicGlyphs[name] = static_cast<unsigned long>(index);
  }
}

void setColour(cairo_t* cr, Rgb colour, double alpha) {
  cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, alpha);
}

void setTextFont(cairo_t* cr, TextWeight weight, double pixelSize) {
  cairo_set_font_face(cr, weight == TextWeight::Bold ? Fonts.bold : Fonts.regular);
  cairo_set_font_size(cr, pixelSize);
}

void drawCentredText(cairo_t* cr, const std::string& text, double centreX, double centreY) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // The ink box starts at (x_bearing, y_bearing) from the origin. For example, with x_bearing 1,
  // width 10 and centreX 50, the origin lands at 44 and the ink spans 45 to 55.
  cairo_move_to(cr, centreX - extents.x_bearing - extents.width / 2, centreY - extents.y_bearing - extents.height / 2);
  cairo_show_text(cr, text.c_str());
  // Clears the current point that show_text leaves, so the next path does not start joined to the
  // text.
  cairo_new_path(cr);
}

void setMusicFont(cairo_t* cr, double staffSpace) {
  cairo_set_font_face(cr, Fonts.music);
  cairo_set_font_size(cr, staffSpace * StaffSpacesPerEm);
}

GlyphBox musicGlyphBox(cairo_t* cr, const char* glyphName) {
  // The glyph sits at origin (0, 0), so the extents come out relative to the origin.
  cairo_glyph_t glyph = {glyphIndex(glyphName), 0.0, 0.0};
  cairo_text_extents_t extents;
  cairo_glyph_extents(cr, &glyph, 1, &extents);
  return {extents.x_bearing, extents.y_bearing, extents.x_bearing + extents.width, extents.y_bearing + extents.height};
}

void drawMusicGlyph(cairo_t* cr, const char* glyphName, double x, double y) {
  cairo_glyph_t glyph = {glyphIndex(glyphName), x, y};
  cairo_show_glyphs(cr, &glyph, 1);
}

void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
  // The radius is capped at half the shorter side. For example, a 40 x 10 rectangle with radius 8
  // gets r = 5, which turns the short ends into half circles.
  const double r = std::min({radius, width / 2, height / 2});
  constexpr double Quarter = M_PI / 2;
  // Without a new sub-path, the first arc would be joined by a line from any current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - r, y + r, r, -Quarter, 0);
  cairo_arc(cr, x + width - r, y + height - r, r, 0, Quarter);
  cairo_arc(cr, x + r, y + height - r, r, Quarter, 2 * Quarter);
  cairo_arc(cr, x + r, y + r, r, 2 * Quarter, 3 * Quarter);
  cairo_close_path(cr);
}

void fillAndStroke(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth, double fillAlpha) {
  setColour(cr, fill, fillAlpha);
  // The path is kept so the same outline is stroked. The stroke comes after the fill, so the whole
  // line width lies on top.
  cairo_fill_preserve(cr);
  // The outline is always opaque, whatever fillAlpha is.
  setColour(cr, outline);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}
