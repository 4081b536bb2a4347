#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>

namespace zmt::core {

// The colours of the console and of the two Air Monitor charts, in the order
// of the options dialog's swatches.
enum class GraphColour {
    Font,
    Back,
    C1End,
    C1Start,
    C1Main,
    C1Over,
    C1Peak,
    C1ThreLine,
    C1AnaLine1,
    C1AnaLine2,
    C1CenterLine,
    C2End,
    C2Start,
    C2Main,
    C2Over,
    C2ThreLine,
    C2AnaLine,
    C2CenterLine,
    C2Point,
    C2AreaLine,
};
inline constexpr int kGraphColourCount = 20;

enum class ColourGroup { Console, FrequencyDomain, TimeDomain };

// Colours are 0x00BBGGRR throughout, as they are stored in the settings file.
struct GraphColourSpec
{
    ColourGroup group;
    const char *caption;
    const char *section;
    const char *key;
    quint32 startupDefault;
    // What the group's "current" button sets; the console colours have none.
    std::optional<quint32> current;
};

const GraphColourSpec &graphColourSpec(GraphColour colour);

// Between 0x00BBGGRR and Qt's 0x00RRGGBB (QRgb without its alpha byte).
constexpr quint32 bgrToRgb(quint32 bgr)
{
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
constexpr quint32 rgbToBgr(quint32 rgb)
{
    return bgrToRgb(rgb);
}

class GraphColours
{
public:
    // Every colour at its start-up default.
    GraphColours();

    quint32 colour(GraphColour which) const { return m_colours[index(which)]; }
    // Only the 24 colour bits are kept.
    void setColour(GraphColour which, quint32 bgr);

    void applyCurrentFrequencyDomain() { applyCurrent(ColourGroup::FrequencyDomain); }
    void applyCurrentTimeDomain() { applyCurrent(ColourGroup::TimeDomain); }

    friend bool operator==(const GraphColours &, const GraphColours &) = default;

private:
    static constexpr std::size_t index(GraphColour which) { return std::size_t(which); }
    void applyCurrent(ColourGroup group);

    std::array<quint32, kGraphColourCount> m_colours;
};

} // namespace zmt::core
