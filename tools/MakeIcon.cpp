// Draws the desktop icon in the game's colours: a carton standing in a target's ring on a
// floor plate. Shapes are given in units of the icon's side, so every size is drawn afresh
// rather than scaled, with lines kept at least a pixel wide.
#include "Palette.h"

#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int SamplesPerSide = 4;

constexpr float PlateMargin = 0.03f;
constexpr float PlateCorner = 0.17f;
constexpr float RingCentre = 0.5f;
constexpr float RingOuter = 0.41f;
constexpr float RingInner = 0.31f;
constexpr float CartonHalf = 0.265f;
constexpr float TapeHalf = 0.06f;
constexpr float FoldInset = 0.07f;
constexpr float ShadowOffset = 0.03f;
constexpr float ShadowAlpha = 0.3f;
constexpr float LineWidth = 0.03f;
constexpr int PlateRimDarken = -40;
constexpr int FoldDarken = -16;
const std::string IconName = "kartonik.png";

struct Paint {
    float R = 0, G = 0, B = 0, A = 0;
};

void Cover(Paint& Under, sf::Color Color, float Alpha = 1.0f)
{
    Under.R = Under.R * (1 - Alpha) + Color.r * Alpha;
    Under.G = Under.G * (1 - Alpha) + Color.g * Alpha;
    Under.B = Under.B * (1 - Alpha) + Color.b * Alpha;
    Under.A = Under.A * (1 - Alpha) + Alpha;
}

// Distance from a square with rounded corners centred in the icon (negative inside).
float RoundedSquareDistance(float X, float Y, float Half, float Corner)
{
    const float Qx = std::fabs(X - 0.5f) - (Half - Corner);
    const float Qy = std::fabs(Y - 0.5f) - (Half - Corner);
    return std::hypot(std::max(Qx, 0.0f), std::max(Qy, 0.0f)) +
           std::min(std::max(Qx, Qy), 0.0f) - Corner;
}

bool InBox(float X, float Y, float Left, float Top, float Right, float Bottom)
{
    return X >= Left && X < Right && Y >= Top && Y < Bottom;
}

// The colour at point (X, Y) of the icon, both in units of its side; Line is the width of a
// line there.
Paint IconAt(float X, float Y, float Line)
{
    Paint Result;
    const float Plate = RoundedSquareDistance(X, Y, 0.5f - PlateMargin, PlateCorner);
    if (Plate > 0)
        return Result;
    // Lit from the top: the plate fades from the floor's highlight down to its colour.
    const float Down = std::clamp((Y - PlateMargin) / (1 - 2 * PlateMargin), 0.0f, 1.0f);
    Cover(Result, FloorHighlight);
    Cover(Result, FloorColor, Down);
    if (Plate > -Line)
        Cover(Result, Shade(FloorGrout, PlateRimDarken));

    const float Distance = std::hypot(X - RingCentre, Y - RingCentre);
    if (Distance <= RingOuter + Line && Distance >= RingInner - Line)
        Cover(Result, AccentRim);
    if (Distance <= RingOuter && Distance >= RingInner) {
        const bool Glint = Distance >= RingOuter - Line && X + Y < 2 * RingCentre - RingInner;
        Cover(Result, Glint ? AccentShine : AccentColor);
    }

    const float Near = RingCentre - CartonHalf, Far = RingCentre + CartonHalf;
    if (InBox(X, Y, Near + ShadowOffset, Near + ShadowOffset, Far + ShadowOffset,
              Far + ShadowOffset))
        Cover(Result, sf::Color::Black, ShadowAlpha);
    if (!InBox(X, Y, Near, Near, Far, Far))
        return Result;
    const CartonColors& Carton = PlainCarton;
    sf::Color Color = Carton.Body;
    if (X < Near + 2 * Line || Y < Near + 2 * Line)
        Color = Carton.Light;
    if (X >= Far - 2 * Line || Y >= Far - 2 * Line)
        Color = Carton.Dark;
    if (std::fabs(Y - (Near + FoldInset)) < Line / 2 && std::fabs(X - RingCentre) > TapeHalf)
        Color = Shade(Carton.Body, FoldDarken);
    if (std::fabs(X - RingCentre) < TapeHalf)
        Color = std::fabs(X - RingCentre) > TapeHalf - Line ? Carton.TapeEdge : Carton.Tape;
    if (X < Near + Line || Y < Near + Line || X >= Far - Line || Y >= Far - Line)
        Color = Carton.Outline;
    Cover(Result, Color);
    return Result;
}

sf::Image DrawIcon(int Size)
{
    sf::Image Image;
    Image.create(Size, Size, sf::Color::Transparent);
    const float Pixel = 1.0f / static_cast<float>(Size);
    const float Line = std::max(LineWidth, Pixel);
    for (int Row = 0; Row < Size; ++Row)
        for (int Column = 0; Column < Size; ++Column) {
            // Averaged over a grid of samples, with colours weighted by their cover.
            Paint Sum;
            for (int Sy = 0; Sy < SamplesPerSide; ++Sy)
                for (int Sx = 0; Sx < SamplesPerSide; ++Sx) {
                    const float X = (Column + (Sx + 0.5f) / SamplesPerSide) * Pixel;
                    const float Y = (Row + (Sy + 0.5f) / SamplesPerSide) * Pixel;
                    const Paint Sample = IconAt(X, Y, Line);
                    Sum.R += Sample.R * Sample.A;
                    Sum.G += Sample.G * Sample.A;
                    Sum.B += Sample.B * Sample.A;
                    Sum.A += Sample.A;
                }
            if (Sum.A == 0)
                continue;
            auto Channel = [](float Value) {
                return static_cast<sf::Uint8>(std::clamp(std::lround(Value), 0L, 255L));
            };
            const float Samples = SamplesPerSide * SamplesPerSide;
            Image.setPixel(Column, Row,
                           sf::Color(Channel(Sum.R / Sum.A), Channel(Sum.G / Sum.A),
                                     Channel(Sum.B / Sum.A), Channel(255 * Sum.A / Samples)));
        }
    return Image;
}

// Writes FOLDER/NxN/apps/kartonik.png for every size, the layout of an icon theme.
int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 2) {
        std::cerr << "Usage: makeicon FOLDER\n";
        return 2;
    }
    bool Saved = true;
    for (int Size : IconSizes) {
        const std::string Side = std::to_string(Size);
        const std::string Folder = std::string(Arguments[1]) + "/" + Side + "x" + Side + "/apps";
        std::error_code Failure;
        std::filesystem::create_directories(Folder, Failure);
        if (!DrawIcon(Size).saveToFile(Folder + "/" + IconName)) {
            std::cerr << "makeicon: cannot write " << Folder << "/" << IconName << "\n";
            Saved = false;
        }
    }
    return Saved ? 0 : 1;
}
