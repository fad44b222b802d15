// Keys by physical position (the key's place on a US keyboard, whatever the
// layout prints on it). The values are USB HID usage codes, the same numbers
// SDL uses for its scancodes, so game code names keys without including SDL.
#pragma once
#include <string>
#include <string_view>

namespace motor::tecla {

constexpr int NINGUNA = 0;
constexpr int A = 4, B = 5, C = 6, D = 7, E = 8, F = 9, G = 10, H = 11, I = 12, J = 13, K = 14, L = 15, M = 16,
              N = 17, O = 18, P = 19, Q = 20, R = 21, S = 22, T = 23, U = 24, V = 25, W = 26, X = 27, Y = 28, Z = 29;
constexpr int N1 = 30, N2 = 31, N3 = 32, N4 = 33, N5 = 34, N6 = 35, N7 = 36, N8 = 37, N9 = 38, N0 = 39;
constexpr int ENTER = 40, ESCAPE = 41, RETROCESO = 42, TAB = 43, ESPACIO = 44, MENOS = 45, IGUAL = 46;
constexpr int F1 = 58, F2 = 59, F3 = 60, F4 = 61, F5 = 62, F6 = 63, F7 = 64, F8 = 65, F9 = 66, F10 = 67, F11 = 68,
              F12 = 69;
constexpr int IMPRIMIR = 70, INSERTAR = 73, INICIO = 74, RE_PAG = 75, SUPRIMIR = 76, FIN = 77, AV_PAG = 78;
constexpr int DERECHA = 79, IZQUIERDA = 80, ABAJO = 81, ARRIBA = 82;
constexpr int KP_ENTER = 88;
constexpr int CTRL_IZQ = 224, SHIFT_IZQ = 225, ALT_IZQ = 226, SUPER_IZQ = 227;
constexpr int CTRL_DER = 228, SHIFT_DER = 229, ALT_DER = 230, SUPER_DER = 231;
constexpr int CANTIDAD = 512;  // every code is below this

// "Space", "A", "Page Up" ... as SDL names them; "" for an unknown code.
std::string nombre(int codigo);
// The code of such a name (case-insensitive); NINGUNA when unknown.
int de_nombre(std::string_view nombre);

}  // namespace motor::tecla
