// Certificates are always checked: a server whose certificate nobody vouches
// for gets no request through, neither on a channel nor through the queue.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "apoyo/escuchar.h"
#include "apoyo/esperar.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "motor/plataforma/canal_http.h"
#include "net/net.h"

namespace {

// A self-signed certificate for 127.0.0.1 written to two temporary files.
struct CertificadoPropio {
    // Paths of the PEM files, not their contents; the destructor removes both files.
    std::string cert, clave;
    // Stays false unless both PEM writes succeed, so a test must check it before using the paths.
    bool ok = false;

    CertificadoPropio() {
        // The process id keeps test processes running side by side from overwriting each other's
        // files; two objects in one process would share the names.
        auto base = std::filesystem::temp_directory_path() / ("velmora-tls-" + std::to_string(::getpid()));
        cert = base.string() + ".crt";
        clave = base.string() + ".key";
        EVP_PKEY* k = EVP_RSA_gen(2048);
        X509* x = X509_new();
        if (!k || !x) return;
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), 0);
        // Offsets are seconds from now, so the certificate is valid for one hour.
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, k);
        X509_NAME* n = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject makes it self-signed. This must come before X509_sign, since the
        // signature covers the fields set above.
        X509_set_issuer_name(x, n);
        X509_sign(x, k, EVP_sha256());
        FILE* fc = std::fopen(cert.c_str(), "wb");
        FILE* fk = std::fopen(clave.c_str(), "wb");
        // The null cipher leaves the key unencrypted, so it loads without a passphrase.
        if (fc && fk) ok = PEM_write_X509(fc, x) == 1 && PEM_write_PrivateKey(fk, k, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        // Closing flushes the buffered PEM text, which must be on disk before the server opens the
        // paths.
        if (fc) std::fclose(fc);
        if (fk) std::fclose(fk);
        X509_free(x);
        EVP_PKEY_free(k);
    }
    ~CertificadoPropio() {
        std::remove(cert.c_str());
        std::remove(clave.c_str());
    }
};

TEST(Tls, CertificadoSinAvalNoPasa) {
    CertificadoPropio c;
    ASSERT_TRUE(c.ok);
    httplib::SSLServer srv(c.cert.c_str(), c.clave.c_str());
    ASSERT_TRUE(srv.is_valid());
    int pedidos = 0;
    srv.Post(".*", [&](const httplib::Request&, httplib::Response& r) {
        ++pedidos;
        r.set_content(R"({"ok": true})", "application/json");
    });
    std::thread t;
    int puerto = prueba::escuchar_en_hilo(srv, t);
    ASSERT_GT(puerto, 0);

    velmora::Cfg cfg;
    velmora::Bus bus;
    velmora::Net net;
    net.poner_cfg(&cfg);
    net.poner_bus(&bus);
    cfg.servidor = "https://127.0.0.1:" + std::to_string(puerto) + "/";
    cfg.token = "secreto";
    // ok starts as true so that the later EXPECT_FALSE only holds if the callback changed it.
    bool llego = false, ok = true;
    std::string code;
    net.pedir("api/login.php", motor::Valor::de({{"username", "ana"}}), [&](bool k, const velmora::ApiReply& r) {
        llego = true;
        ok = k;
        code = r.texto("code");
    });
    prueba::esperar_hasta([&] { return llego; }, [&] { net.bombear(); }, 10.0, std::chrono::milliseconds(2));
    EXPECT_TRUE(llego);
    EXPECT_FALSE(ok);
    // The handler above only ever answers ok true without a code, so this code cannot come from
    // its reply.
    EXPECT_EQ(code, "err.red");
    EXPECT_EQ(pedidos, 0) << "nothing (and no token) reached that server";
    // Stopping ends the listening loop so the join can return; a thread still joinable at
    // destruction would terminate the program.
    srv.stop();
    t.join();
}

}  // namespace
