// content_cipher: enciphers and deciphers packaged texts in the content cipher's form.
//
//   content_cipher encrypt PASSPHRASE < plain.txt > packaged.txt
//   content_cipher decrypt PASSPHRASE < packaged.txt > plain.txt
//
// Exit status 0 on success; 1 with one line on stderr on any failure, and then nothing on
// stdout. The pass phrase is never printed, not even in the usage line. The packaged text is
// written as one Base64 line and a line break; the plain text exactly as it was.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/crypto/content_cipher.h"

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "content_cipher: %s\n", why.c_str());
    return 1;
}

bool readAll(std::FILE* in, std::string& out) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        out.append(buf, n);
    return !std::ferror(in);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "encrypt" && mode != "decrypt")
        return fail("usage: content_cipher encrypt|decrypt PASSPHRASE < input > output");
    std::string input;
    if (!readAll(stdin, input)) return fail("cannot read the standard input");

    dig::crypto::TextResult r = mode == "encrypt" ? dig::crypto::encipherContent(input, argv[2])
                                                  : dig::crypto::decipherContent(input, argv[2]);
    if (!r.ok) return fail(r.error);
    if (mode == "encrypt") r.text += '\n';
    if (std::fwrite(r.text.data(), 1, r.text.size(), stdout) != r.text.size() ||
        std::fflush(stdout) != 0)
        return fail("cannot write the standard output");
    return 0;
}
