#pragma once
// The colours of the game's pictures, shared by the tile and icon tools.
#include <SFML/Graphics/Color.hpp>
#include <algorithm>

// Floor: warm grey stone, faintly flecked, with a grout line along the right and bottom of
// every tile so that the grid reads where tiles meet.
const sf::Color FloorColor(172, 160, 142);
const sf::Color FloorHighlight(182, 171, 153);
const sf::Color FloorGrout(136, 125, 110);

// A carton seen from above: body, bevel, outline and the tape over the seam of its flaps.
struct CartonColors {
    sf::Color Body;
    sf::Color Light;
    sf::Color Dark;
    sf::Color Outline;
    sf::Color Tape;
    sf::Color TapeEdge;
};
const CartonColors PlainCarton{sf::Color(198, 144, 84), sf::Color(228, 184, 124),
                               sf::Color(152, 102, 54), sf::Color(70, 44, 22),
                               sf::Color(226, 206, 162), sf::Color(176, 146, 100)};
// Green for a carton already on its place, so that the finished ones stand out at a glance.
const CartonColors PlacedCarton{sf::Color(122, 170, 78), sf::Color(164, 206, 116),
                                sf::Color(84, 126, 50), sf::Color(34, 60, 24),
                                sf::Color(206, 230, 170), sf::Color(140, 176, 104)};

// The place a carton has to go: a ring and a dot in the accent colour with a dark rim.
const sf::Color AccentColor(232, 60, 52);
const sf::Color AccentRim(124, 28, 28);
const sf::Color AccentShine(255, 138, 118);

// The colour made lighter (Amount above 0) or darker, each channel kept within 0 to 255.
inline sf::Color Shade(sf::Color Base, int Amount)
{
    auto Channel = [Amount](sf::Uint8 Value) {
        return static_cast<sf::Uint8>(std::clamp(Value + Amount, 0, 255));
    };
    return sf::Color(Channel(Base.r), Channel(Base.g), Channel(Base.b));
}
