#pragma once

// The battle the main menu's PLAY starts, one tap from the menu: the highest open level of the
// map played this run while that map has one not yet won; otherwise of the furthest open map
// with one not yet won; with every open map finished, the last level of the map played (or of
// the first map) again.
struct NextLevel {
    int map = 0;
    int level = 0;

    // `playedMap`: the map a battle ran on this run, or -1 when none has.
    static NextLevel Find(int playedMap);
};
