// Muestras: the built-in sample records that stand in for the server when
// the game runs offline, each in the shape of the server's record so that a
// panel can be drawn and operated without a server: the own player record
// and its account, a ranking table, the travel maps, a clan, a shop
// catalogue, a bag and the items laid on the ground around the hero. Fixed
// data of the client: no game rule depends on their values. Every call
// builds a fresh record, so a panel that edits its copy never changes the
// next one. The tables are in muestras.cpp.
#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Muestras {
public:
    // The sample character's money: the player record, the bag and the shop
    // all carry this one figure.
    static constexpr std::int64_t ZEN = 1284500;

    // A PlayerRecord ("Derivud", level 80, in a party of three).
    static motor::Valor yo();
    // A RankingReply: twelve rows, `online` 5, `server` "prueba".
    static motor::Valor tabla();
    // Ten MapInfo records for the travel panel.
    static motor::Valor mapas();
    // A ClanStatus: the own clan (id 1) with four members and one request.
    static motor::Valor clan();
    // A shop catalogue of eighteen ItemRecords, each of its own kind (weapons,
    // armour, a shield, potions, a scroll, a ring and a pendant).
    static motor::Valor tienda();
    // A bag of twelve ItemRecords, four of them worn (slots 1, 2, 3 and 7).
    static motor::Valor bolsa();
    // The herald's schedule at Unix time t (seconds): a running arena with
    // two leaders, an invasion, a boss and a clan war, with `now` t.
    static motor::Valor eventos(std::int64_t t);
    // The adverts' answer to any action offline: five videos left, a zen prize of 50.000.
    static motor::Valor anuncios();
    // A SiegeInfo: 245 shields, best wave 7, one run of two left today, three
    // ranked players, two heroes, two turrets, a barricade, wall 2 and banner 1.
    static motor::Valor asedio();
    // A duel status at Unix time t (seconds): rating 1180, 12 wins and 7
    // losses, rank 14, no queue, a duel won against Draven a minute before t.
    static motor::Valor duelo(std::int64_t t);
    // The duels ranking: two rows, Kaelen first and Derivud (id 1) second.
    static motor::Valor ranking_duelos();
    // The week's and half-month's duel rankings at Unix time t (seconds): the
    // same two players, paid 3 days and 5 hours (and 9 days) after t, 3 of 5
    // duels left today.
    static motor::Valor semana_duelos(std::int64_t t);
    // Four DropRecords laid around a tile (the hero's).
    static motor::Valor botin(glm::ivec2 centro);
    // The shrine at Unix time t (seconds): 12 % for 5 minutes at 20.000 zen,
    // a long blessing of 30 minutes at 250.000, nothing running, the
    // festival of blessings 3000 s away.
    static motor::Valor santuario(std::int64_t t);
    // The crypt: two ready members, one short of the three needed, a chest
    // of 480.000 zen and 2 gems.
    static motor::Valor cripta();
};

}  // namespace velmora
