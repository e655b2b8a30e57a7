// The friends whose compass results the compass window's second view would show; always empty.
#pragma once

/*
 * The compass window's friends view reads this list. Nothing in the game fills it and its
 * button stays hidden and disabled, so the view shows no marker in play; the list is kept so
 * that the view draws what it would be given. Main thread only.
 */

#include <string>
#include <vector>

struct GUI_CompassFriend
{
    std::string Picture;     // texture name of the friend's picture
    std::string DisplayName; // the marker's name
    float Socialism = 0.5f;
    float Liberalism = 0.5f;
    std::string Mission; // the mission the friend's result comes from
    bool BReady = false; // the values above have arrived
};

class GUI_CompassFriends
{
public:
    virtual ~GUI_CompassFriends() = default;

    std::vector<GUI_CompassFriend*> Friends; // not owned; nothing adds to it
    bool BNewData = false;                   // the view rebuilds its markers once when set
};

inline GUI_CompassFriends* GUI_GetCompassFriends()
{
    static GUI_CompassFriends friends;
    return &friends;
}
