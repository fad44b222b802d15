/*
 * Runs HTTP transfers with libcurl on a worker thread and hands each result back to the thread
 * that asked. A request is checked and put into a one-place slot under the mutex; the worker takes
 * it, drives it through the multi handle and leaves the answer in a second slot, where bombear
 * picks it up. Each job has a growing id, and comparing ids is what cancels a running transfer and
 * discards an answer nobody wants any more. The busy flag and the callback are not locked, so
 * starting, cancelling and collecting must all happen on the same thread.
 */
#include "motor/plataforma/canal_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace motor {

struct CanalHttp::Trabajo {
    std::uint64_t id = 0;
    PeticionHttp p;
    std::string ruta;  // download target, empty for an answer kept in memory
    double limite_s = 12.0;
};

// The header repeats these codes as plain numbers so that it need not include curl; a mismatch
// stops the build here.
static_assert(CanalHttp::SIN_CONEXION == CURLE_COULDNT_CONNECT);
static_assert(CanalHttp::CANCELADA == CURLE_ABORTED_BY_CALLBACK);
static_assert(CanalHttp::ERROR_HTTP == CURLE_HTTP_RETURNED_ERROR);
static_assert(CanalHttp::TIEMPO_AGOTADO == CURLE_OPERATION_TIMEDOUT);

namespace {

void iniciar_cliente() {
    // libcurl's global set-up has to come before any handle is made and should run once per
    // process, however many channels there are.
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool empieza_por(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.compare(0, p.size(), p) == 0;
}

// What the write callback needs of the running transfer. It lives on the stack of _transferir, and
// the pointers are borrowed; `archivo` is null for an answer kept in memory.
struct Contexto {
    CanalHttp* canal;
    std::string* cuerpo;
    std::FILE* archivo;
    std::int64_t bytes = 0;
    bool demasiado = false;
    bool fallo_archivo = false;
};

}  // namespace

bool CanalHttp::cabecera_valida(std::string_view linea) {
    std::size_t dos = linea.find(':');
    // Needs a colon with a name before it: "abc" and ":x" are refused, "X:" passes.
    if (dos == 0 || dos == std::string_view::npos) return false;
    // A line break inside the text would be sent as the start of another header. Tabs are refused
    // as well; bytes from 0x80 up pass.
    for (unsigned char c : linea)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

CanalHttp::CanalHttp() {
    iniciar_cliente();
    _multi = curl_multi_init();
    _facil = curl_easy_init();
}

CanalHttp::~CanalHttp() {
    if (_t.joinable()) {
        {
            std::lock_guard<std::mutex> l(_m);
            _salir = true;
            // The highest id counts as cancelling every job, so a running transfer ends too and
            // the join does not wait for its time-out.
            _id_cancelado = std::numeric_limits<std::uint64_t>::max();
        }
        _cv.notify_all();
        curl_multi_wakeup(static_cast<CURLM*>(_multi));
        // The handles are freed only after the join, because the thread uses them until it ends.
        _t.join();
    }
    if (_facil) curl_easy_cleanup(static_cast<CURL*>(_facil));
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

bool CanalHttp::pedir(PeticionHttp p, AlTerminar al_terminar) {
    return _empezar(std::move(p), {}, std::move(al_terminar));
}

bool CanalHttp::descargar(PeticionHttp p, std::string ruta, AlTerminar al_terminar) {
    if (ruta.empty()) return false;
    return _empezar(std::move(p), std::move(ruta), std::move(al_terminar));
}

bool CanalHttp::_empezar(PeticionHttp p, std::string ruta, AlTerminar f) {
    if (_ocupado || !_multi || !_facil) return false;
    if (!empieza_por(p.url, "http://") && !empieza_por(p.url, "https://")) return false;
    // Refuses spaces and control characters. The cast matters: where char is signed, bytes from
    // 0x80 up would count as negative and be refused too.
    for (char c : p.url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    for (auto& c : p.cabeceras)
        if (!cabecera_valida(c)) return false;
    // The thread starts with the first accepted request and then serves all later ones; a channel
    // that is never used has none.
    if (!_t.joinable()) {
        _t = std::thread([this] { _hilo(); });
    }
    auto t = std::make_unique<Trabajo>();
    // Ids start at 1, so the initial _id_cancelado of 0 cancels nothing.
    t->id = ++_id_actual;
    t->p = std::move(p);
    t->ruta = std::move(ruta);
    t->limite_s = _limite_s;
    _bajados = 0;
    _total = 0;
    {
        std::lock_guard<std::mutex> l(_m);
        _pendiente = std::move(t);
    }
    _cv.notify_one();
    _ocupado = true;
    _al_terminar = std::move(f);
    return true;
}

void CanalHttp::cancelar() {
    if (!_ocupado) return;
    _ocupado = false;
    _al_terminar = nullptr;
    {
        std::lock_guard<std::mutex> l(_m);
        // Cancels this id and all earlier ones: with 3 stored here, job 3 stops and job 4 runs. A
        // job the thread has not taken yet is simply dropped.
        _id_cancelado = _id_actual;
        if (_pendiente && _pendiente->id <= _id_actual) _pendiente.reset();
    }
    // The worker may be sleeping in curl_multi_poll; the wake-up makes it see the new id at once.
    // libcurl allows this call from another thread.
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

bool CanalHttp::bombear() {
    if (!_ocupado) return false;
    std::unique_ptr<RespuestaHttp> r;
    {
        std::lock_guard<std::mutex> l(_m);
        // An answer left by a cancelled transfer carries an older id and is passed over; the next
        // finished job overwrites it.
        if (!_hecho || _id_hecho != _id_actual) return false;
        r = std::move(_hecho);
    }
    // The channel is freed and the callback moved out before the call, since the callback may call
    // pedir, which needs a free channel and stores a new callback.
    _ocupado = false;
    AlTerminar f = std::move(_al_terminar);
    _al_terminar = nullptr;
    if (f) f(*r);  // may start the next transfer on this channel
    return true;
}

void CanalHttp::_hilo() {
    for (;;) {
        std::unique_ptr<Trabajo> t;
        {
            std::unique_lock<std::mutex> l(_m);
            _cv.wait(l, [&] { return _salir || _pendiente; });
            if (_salir) return;
            // The lock ends with this block, so the other thread can cancel or read while the
            // transfer runs.
            t = std::move(_pendiente);
        }
        RespuestaHttp r = _transferir(*t);
        std::lock_guard<std::mutex> l(_m);
        _hecho = std::make_unique<RespuestaHttp>(std::move(r));
        _id_hecho = t->id;
    }
}

RespuestaHttp CanalHttp::_transferir(const Trabajo& t) {
    RespuestaHttp r;
    CURL* e = static_cast<CURL*>(_facil);
    CURLM* m = static_cast<CURLM*>(_multi);
    // Clears the options of the previous transfer, including pointers to its finished stack frame,
    // but keeps open connections for reuse.
    curl_easy_reset(e);

    Contexto ctx{this, &r.cuerpo, nullptr};
    if (!t.ruta.empty()) {
        ctx.archivo = std::fopen(t.ruta.c_str(), "wb");
        if (!ctx.archivo) {
            r.resultado = CURLE_WRITE_ERROR;
            r.error = "no se pudo abrir " + t.ruta;
            return r;
        }
    }

    char error[CURL_ERROR_SIZE] = {0};
    curl_slist* cabeceras = nullptr;
    for (auto& c : t.p.cabeceras) cabeceras = curl_slist_append(cabeceras, c.c_str());
    // Without this, the client would add "Expect: 100-continue" to larger bodies.
    cabeceras = curl_slist_append(cabeceras, "Expect:");

    curl_easy_setopt(e, CURLOPT_URL, t.p.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, cabeceras);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.p.seguir_redirecciones ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Answers kept in memory may come compressed; a download is stored as sent,
    // so its progress counts the same bytes as the announced total.
    if (t.ruta.empty()) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    double limite = t.p.limite < 0 ? t.limite_s : t.p.limite;
    // libcurl takes 0 as no limit. A `limite` of -1 with the default of 12 s gives 12000 ms, and
    // 0.5 gives 500.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limite * 1000.0));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(0.0, t.p.conexion) * 1000.0));
    if (t.p.sin_datos > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // The option takes whole seconds, and 0 would switch the check off, so 0.5 becomes 1.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(t.p.sin_datos)));
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
    if (t.p.post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before the body is copied; otherwise libcurl would measure it as a
        // C string and stop at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.p.cuerpo.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.p.cuerpo.c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &ctx);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* p, size_t tam, size_t n, void* u) -> size_t {
        auto* c = static_cast<Contexto*>(u);
        size_t total = tam * n;
        c->bytes += static_cast<std::int64_t>(total);
        c->canal->_bajados = c->bytes;
        if (c->archivo) {
            if (std::fwrite(p, 1, total, c->archivo) != total) {
                c->fallo_archivo = true;
                return 0;
            }
            return total;
        }
        // Checked before appending, so the text in memory never passes MAX_CUERPO; exactly that
        // size is still accepted. Returning 0 for a non-empty block makes libcurl end the transfer
        // with a write error.
        if (c->bytes > MAX_CUERPO) {
            c->demasiado = true;
            return 0;
        }
        c->cuerpo->append(p, total);
        return total;
    });
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION,
                     +[](void* u, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) -> int {
                         auto* c = static_cast<CanalHttp*>(u);
                         // libcurl reports 0 until it knows the length, so only a real total is
                         // stored. Returning 0 from here lets the transfer go on.
                         if (total > 0) c->_total = static_cast<std::int64_t>(total);
                         return 0;
                     });

    auto cancelado = [&] { return _id_cancelado.load() >= t.id; };
    bool cancelada = false;
    CURLcode res = CURLE_OK;
    if (curl_multi_add_handle(m, e) != CURLM_OK) {
        res = CURLE_FAILED_INIT;
    } else {
        int corriendo = 1;
        for (;;) {
            if (cancelado()) {
                cancelada = true;
                break;
            }
            if (curl_multi_perform(m, &corriendo) != CURLM_OK) {
                res = CURLE_FAILED_INIT;
                break;
            }
            if (!corriendo) {
                int quedan = 0;
                while (CURLMsg* msg = curl_multi_info_read(m, &quedan))
                    if (msg->msg == CURLMSG_DONE) res = msg->data.result;
                break;
            }
            // Sleeps until there is network activity, a wake-up or 500 ms. A wake-up sent just
            // before this call still counts, so a cancellation is not slept through.
            curl_multi_poll(m, nullptr, 0, 500, nullptr);
        }
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.estado);
        curl_multi_remove_handle(m, e);
    }
    curl_slist_free_all(cabeceras);

    if (cancelada) {
        res = CURLE_ABORTED_BY_CALLBACK;
        std::snprintf(error, sizeof error, "cancelada");
    }
    // Replaces libcurl's general write error text with the real cause; `res` already holds the
    // failure.
    if (ctx.demasiado) std::snprintf(error, sizeof error, "respuesta de más de %lld bytes", (long long)MAX_CUERPO);
    if (ctx.fallo_archivo) std::snprintf(error, sizeof error, "no se pudo escribir %s", t.ruta.c_str());
    r.resultado = static_cast<int>(res);
    r.bytes = ctx.bytes;
    if (res != CURLE_OK) {
        r.error = error[0] ? error : curl_easy_strerror(res);
        r.cuerpo.clear();
    }
    // For libcurl a 404 is a completed transfer. A download turns it into ERROR_HTTP and loses its
    // file below; an answer in memory keeps resultado 0 and its body, and the caller reads
    // `estado`.
    if (ctx.archivo && res == CURLE_OK && r.estado >= 400) {
        r.resultado = CURLE_HTTP_RETURNED_ERROR;
        r.error = "HTTP " + std::to_string(r.estado);
    }
    if (ctx.archivo) {
        // Closing writes out the last buffered bytes, so a full disk may show up only here. The
        // file is closed before it is removed, and no partial download stays behind under the
        // requested name.
        bool cerro = std::fclose(ctx.archivo) == 0;
        if (res == CURLE_OK && !cerro) {
            r.resultado = CURLE_WRITE_ERROR;
            r.error = "no se pudo escribir " + t.ruta;
        }
        if (r.resultado != CURLE_OK) std::remove(t.ruta.c_str());
    }
    return r;
}

}  // namespace motor
