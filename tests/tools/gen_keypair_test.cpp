// The key-pair tool: an RSA 2048 pair in PEM, the private key readable by its owner only and
// never printed, and a new pair at every run.
#include <filesystem>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include "engine/core/file_access.h"

#include "tests/tools/contenttool_run.h"

namespace {

const String DIR = String(LIFESIM_BINARY_DIR) + "/test-gen-keypair";

String text_of(const String& file) {
    String text;
    FileAccess::read_text(file, text);
    return text;
}

// The key size of PEM text read by reader, 0 when it does not parse.
template <typename Read>
int bits_of(const String& pem, Read read) {
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    EVP_PKEY* key = read(bio, nullptr, nullptr, nullptr);
    const int bits = key && EVP_PKEY_base_id(key) == EVP_PKEY_RSA ? EVP_PKEY_bits(key) : 0;
    EVP_PKEY_free(key);
    BIO_free(bio);
    return bits;
}

}  // namespace

TEST(GenKeypair, WritesANewRsaPairWithAnOwnerOnlyPrivateKey) {
    std::filesystem::remove_all(DIR);
    String out;
    ASSERT_EQ(run_contenttool("gen-keypair --user-dir " + DIR, &out), 0) << out;
    EXPECT_EQ(out.find("PRIVATE KEY"), String::npos);
    const String private_pem = text_of(DIR + "/private.key"), public_pem = text_of(DIR + "/public.key");
    EXPECT_EQ(bits_of(private_pem, PEM_read_bio_PrivateKey), 2048);
    EXPECT_EQ(bits_of(public_pem, PEM_read_bio_PUBKEY), 2048);
    EXPECT_EQ(public_pem.find("PRIVATE"), String::npos);
    struct stat st {};
    ASSERT_EQ(::stat((DIR + "/private.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_EQ(run_contenttool("gen-keypair --user-dir " + DIR), 0);
    EXPECT_NE(text_of(DIR + "/private.key"), private_pem);
    EXPECT_NE(text_of(DIR + "/public.key"), public_pem);
    EXPECT_EQ(run_contenttool("gen-keypair --shout"), 512);
}
