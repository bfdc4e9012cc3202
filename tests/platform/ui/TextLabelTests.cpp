/*
 * Checks the text path from UTF-8 bytes to code points, glyph quads, overlay vertices and the font
 * pictures in the atlas. Most tests set up a label in a centred rectangle, change one property and
 * read the result back at once, since the label's getters bring the layout up to date without a
 * frame in between. Glyph positions are in canvas units with y growing upwards, while drawn
 * vertices have y growing downwards. The font loading tests use an atlas of their own, so their
 * counts and versions do not depend on what other tests have baked.
 */
#include "UiTestSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Engine::HorizontalAlignment;
using Engine::TextLabel;
using Engine::VerticalAlignment;

// A world with one label at font size 40 in an 800 by 200 rectangle; tests resize the rectangle
// through layout and change the text through label.
struct LabelWorld : Testing::UiWorld {
    TextLabel* label = nullptr;
    Engine::RectLayout* layout = nullptr;

    LabelWorld() {
        std::string error;
        // ADD_FAILURE records the error and lets construction go on; the fatal ASSERT macros
        // return from the function and cannot be used in a constructor.
        if (!Engine::FontLibrary::LoadDefaults(error)) ADD_FAILURE() << error;
        layout = Element("label", {0.5f, 0.5f}, {800, 200});
        label = layout->Object().AddComponent<TextLabel>();
        label->SetFontSize(40.0f);
    }

    // Replaces the label's text, so a caller comparing several strings has to keep each returned
    // width before measuring the next.
    float Width(const char* text) {
        label->SetText(text);
        return label->TextWidth();
    }
};

TEST(TextLabelLayout, OneQuadPerInkedGlyphAdvancingRightOnOneLine) {
    LabelWorld w;
    w.label->SetText("Hello, world");
    const auto& glyphs = w.label->Glyphs();
    // Twelve characters less the space leave 11 quads, which is why 'w' follows the comma directly
    // at index 6 below.
    ASSERT_EQ(glyphs.size(), 11u) << "the space has no quad";
    for (size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_GT(glyphs[i].penX, glyphs[i - 1].penX);
        EXPECT_EQ(glyphs[i].line, 0);
    }
    EXPECT_EQ(glyphs[0].codepoint, U'H');
    EXPECT_EQ(glyphs[5].codepoint, U',');
    EXPECT_EQ(glyphs[6].codepoint, U'w');
    // Left aligned: the pen starts at the rectangle's left edge.
    EXPECT_FLOAT_EQ(glyphs[0].penX, w.layout->Rect().x);
    // Scales with the font size.
    const float width = w.label->TextWidth();
    w.label->SetFontSize(80.0f);
    EXPECT_NEAR(w.label->TextWidth(), 2.0f * width, 1e-3f);
}

TEST(TextLabelLayout, KerningPullsPairsTogether) {
    LabelWorld w;
    // Each width is stored before the next call replaces the text. The pair has to come out more
    // than one unit narrower than its letters measured alone.
    const float av = w.Width("AV"), a = w.Width("A"), v = w.Width("V");
    EXPECT_LT(av, a + v - 1.0f) << "DejaVu Sans kerns A and V";
    const float hh = w.Width("HH"), h = w.Width("H");
    EXPECT_NEAR(hh, 2.0f * h, 1e-3f) << "no kerning between straight stems";
}

TEST(TextLabelLayout, WrapsAtSpacesToTheWidthAndBreaksLongWords) {
    LabelWorld w;
    w.layout->SetSizeDelta({300, 400});
    w.label->SetWrap(true);
    w.label->SetText("the quick brown fox jumps over the lazy dog");
    EXPECT_GT(w.label->LineCount(), 2);
    const Engine::UiRect rect = w.layout->Rect();
    int previousLine = 0;
    for (const auto& g : w.label->Glyphs()) {
        EXPECT_LE(g.quad.Right(), rect.Right() + 2.0f) << "glyph outline past the right edge";
        // Glyphs come in reading order, so the line number may stay or grow but never drop back.
        EXPECT_GE(g.line, previousLine);
        previousLine = g.line;
    }
    // Lines start at word starts: the first glyph of each line follows a space in the text.
    const auto& glyphs = w.label->Glyphs();
    EXPECT_EQ(glyphs.front().codepoint, U't');
    for (size_t i = 1; i < glyphs.size(); ++i)
        if (glyphs[i].line != glyphs[i - 1].line) {
            EXPECT_FLOAT_EQ(glyphs[i].penX, rect.x);
            EXPECT_LT(glyphs[i].quad.y, glyphs[i - 1].quad.y) << "later lines lie lower";
        }

    // Without wrapping it is one line, wider than the rectangle.
    w.label->SetWrap(false);
    EXPECT_EQ(w.label->LineCount(), 1);
    EXPECT_GT(w.label->TextWidth(), 300.0f);

    // A word longer than the width breaks inside the word, one glyph at least per line.
    w.label->SetWrap(true);
    w.layout->SetSizeDelta({60, 400});
    w.label->SetText("Wwwwwwwwwww");
    EXPECT_GT(w.label->LineCount(), 3);
    EXPECT_EQ(w.label->Glyphs().size(), 11u);
    w.layout->SetSizeDelta({1, 400});
    // Even when no glyph fits, each line has to take one, or the layout would make no progress: 11
    // letters give 11 lines.
    EXPECT_EQ(w.label->LineCount(), 11) << "narrower than one glyph: a glyph a line, no endless loop";

    w.layout->SetSizeDelta({400, 400});
    w.label->SetText("one\ntwo\n\nfour");
    // Three newlines make four lines; the empty one between "two" and "four" counts although it
    // has no glyphs.
    EXPECT_EQ(w.label->LineCount(), 4);
}

TEST(TextLabelLayout, AlignmentPlacesTheBlockInItsRectangle) {
    LabelWorld w;
    const Engine::UiRect rect = w.layout->Rect();
    w.label->SetText("Score");
    const float width = w.label->TextWidth();
    struct Case {
        HorizontalAlignment h;
        float expectedLeft;
    };
    // The pen position of the first glyph stands for the whole block: with the rectangle 800 wide,
    // centring leaves (800 - width) / 2 on its left and right alignment leaves 800 - width.
    for (const Case c : {Case{HorizontalAlignment::Left, rect.x},
                         Case{HorizontalAlignment::Center, rect.Center().x - width / 2},
                         Case{HorizontalAlignment::Right, rect.Right() - width}}) {
        w.label->SetHorizontal(c.h);
        EXPECT_NEAR(w.label->Glyphs().front().penX, c.expectedLeft, 1e-3f);
    }
    // Vertical: the top line's ink hangs from the top, sits on the bottom, or is centred.
    w.label->SetText("Hx");
    w.label->SetVertical(VerticalAlignment::Top);
    const float topH = w.label->Glyphs().front().quad.Top();
    w.label->SetVertical(VerticalAlignment::Bottom);
    const float bottomH = w.label->Glyphs().front().quad.Top();
    w.label->SetVertical(VerticalAlignment::Middle);
    const float middleH = w.label->Glyphs().front().quad.Top();
    EXPECT_LT(topH, rect.Top() + 1.0f);
    EXPECT_GT(topH, rect.Top() - 40.0f);
    // The same glyph is measured each time, so its own shape cancels out: it moves by 200 - 40 =
    // 160 units from top to bottom, and the middle position lies 80 from either.
    EXPECT_NEAR(topH - bottomH, rect.height - 40.0f * (1.0f), 1.0f)
        << "one line's block is the font size tall";
    EXPECT_NEAR(middleH, 0.5f * (topH + bottomH), 1e-3f);
}

TEST(TextLabelLayout, LaysOutOnlyWhenSomethingChanges) {
    LabelWorld w;
    w.label->SetText("42");
    // Frames and draws come first so that the initial layout is already in the count taken as the
    // baseline.
    w.RunFrames(3);
    w.Draw();
    w.Draw();
    const uint32_t count = w.label->LayoutCount();
    // Setting an equal text is no change, and colour does not affect where glyphs go, so neither
    // may cost a layout.
    w.label->SetText("42");
    w.label->SetColor({1, 0, 0, 1});
    w.RunFrames(2);
    w.Draw();
    EXPECT_EQ(w.label->LayoutCount(), count);
    w.label->SetText("43");
    w.Draw();
    EXPECT_EQ(w.label->LayoutCount(), count + 1);
    // Pen positions include the rectangle's own position, so moving it by 5 units needs a new
    // layout even though its size stays the same.
    w.layout->SetAnchoredPosition({5, 0});
    w.Draw();
    EXPECT_EQ(w.label->LayoutCount(), count + 2);
}

// Month names of other locales decode to their accented glyphs, each baked in
// the atlas; a code point the font cannot draw shows the missing-glyph box.
TEST(TextLabelText, Utf8AccentedLettersDrawTheirOwnGlyphs) {
    LabelWorld w;
    const Engine::Font* font = Engine::FontLibrary::Get(false);
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* text;
        std::u32string expected;
    };
    // The expected strings leave out spaces, which have no quad: "diciembre año" has 13 characters
    // and 12 glyphs.
    const Case cases[] = {
        {"février", U"février"},
        {"März", U"März"},
        {"Março", U"Março"},
        {"diciembre año", U"diciembreaño"},
        {"Október", U"Október"},
        {"października", U"października"},
        {"Ağustos", U"Ağustos"},
        {"Květen", U"Květen"},
        {"szeptember ő ű", U"szeptemberőű"},
    };
    for (const Case& c : cases) {
        w.label->SetText(c.text);
        const auto& glyphs = w.label->Glyphs();
        ASSERT_EQ(glyphs.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].codepoint, c.expected[i]) << c.text;
            EXPECT_TRUE(font->Has(c.expected[i])) << c.text;
            // Comparing with the missing-glyph region catches a letter that decodes correctly but
            // is drawn as the box.
            EXPECT_NE(font->Find(c.expected[i]).region, font->Missing().region) << c.text;
        }
    }
    // é and e are different pictures.
    EXPECT_NE(font->Find(U'é').region, font->Find(U'e').region);

    w.label->SetText("Январь \u4E2D");
    const auto& glyphs = w.label->Glyphs();
    // Six Cyrillic letters and one Chinese character give seven boxes; the space between them
    // still has no quad.
    ASSERT_EQ(glyphs.size(), 7u);
    for (const auto& g : glyphs) {
        EXPECT_FLOAT_EQ(g.u0, Engine::SpriteAtlas::Instance().Region(font->Missing().region).u0);
    }
}

TEST(TextLabelText, InvalidUtf8DrawsReplacementsAndKeepsTheRest) {
    LabelWorld w;
    const std::string broken =
        std::string("ok") + '\xC3' + "x" + '\xFF' + '\x80' + "\xE2\x82" + "\xF0\x9F\x98";
    w.label->SetText(broken);
    std::u32string seen;
    for (const auto& g : w.label->Glyphs()) seen += g.codepoint;
    // Every byte that cannot be part of a valid sequence gives one U+FFFD. The lone C3 gives one
    // and the 'x' after it survives; then FF and 80 give one each, E2 82 gives two and F0 9F 98
    // gives three, seven in all.
    EXPECT_EQ(seen, U"ok\uFFFDx\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Utf8Decoding, ReadsValidSequencesAndRejectsBrokenOnes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Rejected sequences give one replacement per byte, so the decoder moves on by a single byte
    // and can pick up valid text right after. The last case passes explicit lengths because a
    // plain literal would end at its embedded zero byte.
    const Case cases[] = {
        {"a\xC3\xA9z", U"aéz"},
        {"\xC5\x91\xC5\xB1", U"őű"},
        {"\xE2\x82\xAC", U"€"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                     // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\xC3", U"\uFFFD"},                               // cut short at the end
        {"\xC3(", U"\uFFFD("},                             // cut short by an ASCII byte
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        Engine::Utf8Decoder decoder(c.bytes);
        std::u32string out;
        while (!decoder.Done()) out += decoder.Next();
        EXPECT_EQ(out, c.expected) << testing::PrintToString(c.bytes);
    }
}

TEST(TextLabelColors, FourCornerGradientLandsOnEachGlyphsCorners) {
    LabelWorld w;
    w.label->SetText("Hi");
    // White keeps the gradient's red, green and blue unchanged, while the alpha of 0.5 shows that
    // the label's own colour still takes part.
    w.label->SetColor({1, 1, 1, 0.5f});
    const Engine::CornerColors gradient{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    w.label->SetGradient(gradient);
    w.label->SetGradientEnabled(true);
    const auto& v = w.Draw().uiOverlay.vertices;
    ASSERT_EQ(v.size(), 12u);
    for (size_t q = 0; q < v.size(); q += 6) {
        // The quad's bounds are found first, so the corner test does not rely on the order of its
        // six vertices. Top is the smallest y here.
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (size_t i = q; i < q + 6; ++i) {
            left = std::min(left, v[i].position.x);
            right = std::max(right, v[i].position.x);
            top = std::min(top, v[i].position.y);
            bottom = std::max(bottom, v[i].position.y);
        }
        for (size_t i = q; i < q + 6; ++i) {
            // Exact comparison is fine, as the bounds are copies of these same vertex values.
            const bool isLeft = v[i].position.x == left, isTop = v[i].position.y == top;
            const Engine::Color expected = isTop ? (isLeft ? gradient.topLeft : gradient.topRight)
                                                 : (isLeft ? gradient.bottomLeft : gradient.bottomRight);
            EXPECT_EQ(v[i].color, (Engine::Color{expected.r, expected.g, expected.b, 0.5f}));
            EXPECT_EQ(v[i].shade, Engine::UiShade::Text);
        }
        // A flat quad would make every vertex count as a top one and hide wrong bottom colours.
        EXPECT_GT(bottom, top);
    }
    w.label->SetGradientEnabled(false);
    for (const auto& vertex : w.Draw().uiOverlay.vertices)
        EXPECT_EQ(vertex.color, (Engine::Color{1, 1, 1, 0.5f}));
}

TEST(FontLoading, AMissingOrBrokenFileIsAnErrorNamingIt) {
    Engine::SpriteAtlas atlas;
    std::string error;
    EXPECT_EQ(Engine::Font::Load("/nonexistent/NoSuch.ttf", atlas, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/NoSuch.ttf"), std::string::npos) << error;

    // The process id keeps test runs going on at the same time from sharing one file.
    const std::filesystem::path junk = std::filesystem::temp_directory_path() /
                                       ("quillfen-junk-font-" + std::to_string(::getpid()) + ".ttf");
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Load opens it.
    std::ofstream(junk) << "this is not a font, only some bytes";
    // Without this, text left from the first failure could be mistaken for the second one's
    // message.
    error.clear();
    EXPECT_EQ(Engine::Font::Load(junk.string(), atlas, error), nullptr);
    EXPECT_NE(error.find(junk.string()), std::string::npos) << error;
    std::filesystem::remove(junk);
}

TEST(FontLoading, BakesAsciiAtLoadAndOtherLettersOnFirstUseOnce) {
    Engine::SpriteAtlas atlas;
    std::string error;
    auto font = Engine::Font::Load(std::string(Engine::FontLibrary::DEFAULT_FOLDER) + "/DejaVuSans-Bold.ttf",
                                   atlas, error);
    ASSERT_NE(font, nullptr) << error;
    const size_t baked = font->BakedCount();
    const uint32_t version = atlas.Version();
    font->Prepare("Ω"); // U+03A9 is outside what the font keeps: nothing is baked
    EXPECT_EQ(font->BakedCount(), baked);
    font->Prepare("Ñandú");
    // Only Ñ and ú are new; a, n and d are ASCII and already counted since loading.
    EXPECT_EQ(font->BakedCount(), baked + 2);
    EXPECT_NE(atlas.Version(), version);
    // The lower-case ñ was not in the prepared text, so this first Find may change the atlas. The
    // version is read after it, and the second Find must return the same glyph object and leave
    // the atlas alone.
    const Engine::Font::Glyph& first = font->Find(U'ñ');
    const uint32_t after = atlas.Version();
    EXPECT_EQ(&font->Find(U'ñ'), &first);
    EXPECT_EQ(atlas.Version(), after);
    // Glyph pictures: white, with the distance in alpha crossing 0.5 at the outline.
    const Engine::AtlasRegion& region = atlas.Region(font->Find(U'O').region);
    // Region coordinates are fractions of the atlas side, so multiplying by SIZE gives texels.
    const int x0 = static_cast<int>(region.u0 * Engine::SpriteAtlas::SIZE),
              x1 = static_cast<int>(region.u1 * Engine::SpriteAtlas::SIZE);
    // The middle row crosses both sides of the O and its hole, so it holds texels on either side
    // of the outline value.
    const int y = static_cast<int>(0.5f * (region.v0 + region.v1) * Engine::SpriteAtlas::SIZE);
    int below = 0, above = 0;
    for (int x = x0; x < x1; ++x) {
        const uint8_t* texel = atlas.Pixels().At(x, y);
        EXPECT_EQ(texel[0], 255);
        (texel[3] < 128 ? below : above)++;
    }
    EXPECT_GT(below, 4) << "outside and inside the ring of the O";
    EXPECT_GT(above, 4);
    // ASCII is measured at load and drawn later: each box is its field's place.
    for (char32_t c = U'!'; c < 0x7F; ++c) {
        const Engine::Font::Glyph& glyph = font->Find(c);
        const Engine::AtlasRegion& place = atlas.Region(glyph.region);
        SCOPED_TRACE(static_cast<int>(c));
        // Region 0 is not accepted for a printable character, and stopping here avoids comparing
        // sizes with the wrong picture.
        ASSERT_NE(glyph.region, 0);
        // Both sizes are rounded to whole texels, since turning fractions of the atlas back into
        // texels can leave small float errors.
        EXPECT_EQ(std::lround((place.u1 - place.u0) * Engine::SpriteAtlas::SIZE), std::lround(glyph.x1 - glyph.x0));
        EXPECT_EQ(std::lround((place.v1 - place.v0) * Engine::SpriteAtlas::SIZE), std::lround(glyph.y1 - glyph.y0));
    }
}

} // namespace
