#pragma once
#include "platform/gfx/FontService.h"

#include <memory>
#include <string>

namespace platform::font {

// The player's glyph service: every face name maps to IPAGothic, located
// through fontconfig by that family name (it would send the game's face names
// elsewhere) and rendered by FreeType from its outlines with light hinting.
// The face is looked up on first use, so a missing package is reported there,
// with the package to install in the text. Fonts must not outlive the service.
class FreeTypeFontService : public gfx::FontService {
public:
    static constexpr const char* FAMILY = "IPAGothic";
    static constexpr const char* PACKAGE = "fonts-ipafont-gothic";

    FreeTypeFontService();
    ~FreeTypeFontService() override;
    FreeTypeFontService(const FreeTypeFontService&) = delete;
    FreeTypeFontService& operator=(const FreeTypeFontService&) = delete;

    std::unique_ptr<gfx::Font> open(const gfx::FontRequest& request) override;

    // Finds and checks the face now; raises FontUnavailable when it is missing
    // or unfit (not fixed pitch, no glyph for "あ"). The back end calls this at
    // start-up so a missing font stops the game at once.
    void ensureAvailable();
    // The font file in use (empty before the first lookup).
    const std::string& fontFile() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform::font
