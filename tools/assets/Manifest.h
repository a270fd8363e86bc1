#pragma once
// The asset manifest: one asset a line, "<type> <target> <size> <recipe...>".
//   pic      res/bj/menghui.png            640x960 dim
//   frame    res/totalPic/ppAll.plist:1.png 72x72  bubble 1
//   anim     res/tx/st.plist:st            0.3s   st_2.png st_3.png ...
//   bmfont   res/fnt/sz3.fnt               30px   <style> <characters>
//   particle res/lz/b1.plist               24px   burst 1 particle_dot.png
//   copy     res/zt/BradBunR.ttf           -      /usr/share/fonts/...
//   sound    res/ef/click.mp3              0.2s   <recipe>      (and music)
// '#' starts a comment line. Depends on nothing but the standard library, so
// the generator, the contact sheet and the tests share it.
#include <string>
#include <vector>

namespace assetgen {

struct ManifestEntry {
    std::string type;
    std::string path;   // the file written (for frames and animations: the sheet's .plist)
    std::string name;   // frame or animation name (after ':'), else empty
    int w = 0, h = 0;   // WxH, or px size in w
    double seconds = 0; // for sounds, music and animation delays
    std::vector<std::string> recipe;
    int line = 0;
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    // Every sheet named by a frame line, in order of first appearance.
    std::vector<std::string> sheets() const;
    std::vector<const ManifestEntry*> framesOf(const std::string& sheet) const;
};

// Returns false with every problem found (line numbers included) in error.
bool loadManifest(const std::string& path, Manifest& out, std::string& error);
bool parseManifest(const std::string& text, Manifest& out, std::string& error);

std::string joinRecipe(const std::vector<std::string>& r, size_t from = 0);

}  // namespace assetgen
