// The log's lines reach their file as they are written, so that an exit
// forced from a signal (_exit, no buffers flushed) keeps every line before it.
#include "motor/base/log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// What a child that logs `f`'s lines and then ends with _exit wrote to stdout and stderr.
template <class F>
std::string salida_hasta_exit(F&& f) {
    int tubo[2];
    if (pipe(tubo) != 0) return "sin tubo";
    const pid_t hijo = fork();
    if (hijo == 0) {
        dup2(tubo[1], 1);
        dup2(tubo[1], 2);
        close(tubo[0]);
        f();
        _exit(0);
    }
    close(tubo[1]);
    std::string s;
    char b[256];
    for (ssize_t n; (n = read(tubo[0], b, sizeof b)) > 0;) s.append(b, static_cast<std::size_t>(n));
    close(tubo[0]);
    waitpid(hijo, nullptr, 0);
    return s;
}

TEST(Log, CadaLineaLlegaAntesDeUnaSalidaForzada) {
    const std::string s = salida_hasta_exit([] {
        motor::imprimir("[prueba] informa");
        motor::avisar("[prueba] avisa");
        motor::imprimir("[prueba] informa otra vez");
    });
    EXPECT_NE(s.find("[prueba] informa\n"), std::string::npos) << s;
    EXPECT_NE(s.find("[prueba] avisa\n"), std::string::npos) << s;
    EXPECT_NE(s.find("[prueba] informa otra vez\n"), std::string::npos) << s;
}

}  // namespace
