/*
 * Makes an RSA key pair with OpenSSL and stores it as two PEM files in one folder. The command
 * settles the folder, then write_pair generates the key, turns both parts into text in memory,
 * creates the folder and replaces the files one after the other. No file is touched until both
 * texts exist, and a failure on the public file undoes the change to the private one.
 */
#include "tools/gen_keypair.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "game/simulation/services/logger.h"
#include "tools/subcommands.h"

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// The PEM text a writer puts into a memory buffer; empty when it fails.
template <typename Write>
String pem(Write write) {
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    // The OpenSSL PEM writers return 1 on success, so any other result counts as a failure.
    if (!bio || write(bio.get()) != 1) return String();
    char* data = nullptr;
    // This only lends a pointer into the buffer that bio owns. The bytes have to be copied into a
    // String before bio goes out of scope and frees them.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return size > 0 ? String(data, size_t(size)) : String();
}

}  // namespace

bool KeyPairTool::write_pair(const String& user_dir) {
    // The unique_ptr frees the key on every return path below.
    Key key(EVP_RSA_gen(BITS), &EVP_PKEY_free);
    if (!key) {
        Logger::error("[gen-keypair] cannot generate an RSA key");
        return false;
    }
    const String private_pem = pem([&](BIO* b) {
        // No cipher is passed, so the PEM text holds the key unencrypted and needs no passphrase
        // to load.
        return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    const String public_pem = pem([&](BIO* b) { return PEM_write_bio_PUBKEY(b, key.get()); });
    if (private_pem.empty() || public_pem.empty()) {
        Logger::error("[gen-keypair] cannot write the key as PEM");
        return false;
    }
    if (!FileAccess::make_dirs(user_dir)) {
        Logger::error("[gen-keypair] cannot create %s", user_dir);
        return false;
    }
    const String private_file = user_dir + "/" + PRIVATE_FILE, public_file = user_dir + "/" + PUBLIC_FILE;
    String old_private, error;
    // Read before the replacement below, since this copy is what the rollback puts back.
    const bool had_private = FileAccess::exists(private_file) && FileAccess::read_text(private_file, old_private);
    if (!FileAccess::replace_private(private_file, private_pem, &error)) {
        Logger::error("[gen-keypair] %s", error);
        return false;
    }
    if (!FileAccess::replace_atomically(public_file, public_pem, &error)) {
        Logger::error("[gen-keypair] %s", error);
        // Both or neither: the old private key goes back beside the old public one.
        if (had_private)
            (void)FileAccess::replace_private(private_file, old_private);
        else
            (void)FileAccess::remove(private_file);
        return false;
    }
    print_fmt("[gen-keypair] RSA %d key pair written: %s, %s", int64_t(BITS), private_file, public_file);
    return true;
}

int run_gen_keypair(const SubcommandArgs& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        // ++i consumes the folder together with its flag. A trailing --user-dir without a value
        // fails the bound test and ends in the usage error with exit code 2; a failed write gives
        // 1.
        if (args[i] == "--user-dir" && i + 1 < args.size()) {
            Paths::set_user_dir(args[++i]);
        } else {
            Logger::error("usage: contenttool gen-keypair [--user-dir DIR]; unknown argument '%s'", args[i]);
            return 2;
        }
    }
    return KeyPairTool::write_pair(Paths::user_dir()) ? 0 : 1;
}
