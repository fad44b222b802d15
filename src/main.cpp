#include "motor/log.h"

int main(int, char**) {
    motor::imprimir("[velmora] " VELMORA_VERSION);
    return 0;
}
