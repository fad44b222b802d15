// Keeps the game library non-empty while its directories fill up.
namespace velmora { int juego_enlazado = 1; }
