#include "WindowShell.h"

#include <SFML/Graphics/View.hpp>

constexpr unsigned BitsPerPixel = 32;
constexpr unsigned DepthBits = 24;
constexpr unsigned StencilBits = 8;
constexpr unsigned AntialiasingLevel = 0;

void OpenProgramWindow(sf::RenderWindow& Window, unsigned Width, unsigned Height,
                       const std::string& Title)
{
    Window.create(sf::VideoMode(Width, Height, BitsPerPixel), Title, sf::Style::Default,
                  sf::ContextSettings(DepthBits, StencilBits, AntialiasingLevel));
}

// A closed SFML window gives no more events, so a close request closes the window only once
// the queue is empty: a key pressed after it in the same frame still reaches the input state.
void PollWindowEvents(sf::RenderWindow& Window, InputState& Input)
{
    bool CloseRequested = false;
    sf::Event Event;
    while (Window.pollEvent(Event)) {
        if (Event.type == sf::Event::Closed)
            CloseRequested = true;
        else if (Event.type == sf::Event::Resized)
            Window.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(Event.size.width),
                                                  static_cast<float>(Event.size.height))));
        FeedInputEvent(Input, Event);
    }
    if (CloseRequested)
        Window.close();
}
