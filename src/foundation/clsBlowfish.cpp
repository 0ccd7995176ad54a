#include "foundation/clsBlowfish.h"

#include "common/UniFunctions.h"
#include "foundation/blowfish_tables.h"
#include "foundation/mod_secure.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/diagnostics.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace tarvex {
namespace {

constexpr int frame_header = 12;  // two random words and the length

quint32 get_word(const QByteArray& bytes, qsizetype at) {  // most significant byte first
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

void put_word(QByteArray& bytes, qsizetype at, quint32 word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(uchar(word >> (24 - 8 * i)));
}

quint32 get_word_lsb_first(const QByteArray& bytes, qsizetype at) {
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

void put_word_lsb_first(QByteArray& bytes, qsizetype at, quint32 word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(uchar(word >> (8 * i)));
}

quint32 clock_random_word() { return QRandomGenerator::global()->bounded(quint32(2147483648u)); }

// Raises the progress event the way the cipher always has: at marks about one
// percent of the array apart, and 100 once at the end.
class ProgressMarks {
public:
    ProgressMarks(const std::function<void(int)>& sink, qsizetype total) : sink_(sink), total_(total) {}
    void block_done(qsizetype offset) {
        if (!sink_ || offset < next_mark_) return;
        last_ = int(offset * 100 / total_);
        next_mark_ = qsizetype(std::nearbyint(double(last_ + 1) / 100.0 * double(total_) + 1.0));
        sink_(last_);
    }
    void finish() {
        if (sink_ && last_ != 100) sink_(100);
    }

private:
    const std::function<void(int)>& sink_;
    qsizetype total_;
    qsizetype next_mark_ = 0;
    int last_ = -1;
};

QString bytes_to_hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// The value of up to two characters read as a hexadecimal number as far as
// they are hexadecimal digits ("A" is 10, "AZ" is 10, "ZA" is 0).
uchar hex_pair_value(QStringView pair) {
    uint value = 0;
    for (QChar c : pair) {
        bool ok = false;
        const uint digit = QString(c).toUInt(&ok, 16);
        if (!ok) break;
        value = value * 16 + digit;
    }
    return uchar(value);
}

QByteArray hex_to_bytes(const QString& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); i += 2) bytes.append(char(hex_pair_value(QStringView(text).mid(i, 2))));
    return bytes;
}

}  // namespace

QString describe(DecryptStatus status) {
    switch (status) {
    case DecryptStatus::ok: return QStringLiteral("deciphered");
    case DecryptStatus::bad_length: return QStringLiteral("the length descriptor does not fit (wrong key or damaged)");
    case DecryptStatus::partial_block: return QStringLiteral("its length is not a multiple of 8 (truncated)");
    case DecryptStatus::too_short: return QStringLiteral("it is too short to hold a frame");
    case DecryptStatus::unreadable: return QStringLiteral("it cannot be read or is too large");
    }
    return {};
}

clsBlowfish::clsBlowfish(SboxLayout layout) : random_word(clock_random_word), layout_(layout) { reset_tables(); }

void clsBlowfish::reset_tables() {
    for (size_t i = 0; i < p_.size(); ++i) p_[i] = blowfish_tables::initial_p[i];
    for (size_t n = 0; n < 1024; ++n) {
        const quint32 word = blowfish_tables::initial_s[n];
        if (layout_ == SboxLayout::published) s_[n / 256][n % 256] = word;
        else s_[n % 4][n / 4] = word;
    }
}

quint32 clsBlowfish::blowfish_f(quint32 x) const {
    const quint32 a = s_[0][x >> 24], b = s_[1][(x >> 16) & 0xFF], c = s_[2][(x >> 8) & 0xFF], d = s_[3][x & 0xFF];
    return ((a + b) ^ c) + d;  // unsigned: wraps modulo 2^32
}

void clsBlowfish::blowfish_encrypt_block(quint32& left, quint32& right) const {
    quint32 l = left, r = right;
    for (int i = 0; i < 16; i += 2) {
        l ^= p_[size_t(i)];
        r ^= blowfish_f(l);
        r ^= p_[size_t(i + 1)];
        l ^= blowfish_f(r);
    }
    left = r ^ p_[17];
    right = l ^ p_[16];
}

void clsBlowfish::blowfish_decrypt_block(quint32& left, quint32& right) const {
    quint32 l = left, r = right;
    for (int i = 17; i > 1; i -= 2) {
        l ^= p_[size_t(i)];
        r ^= blowfish_f(l);
        r ^= p_[size_t(i - 1)];
        l ^= blowfish_f(r);
    }
    left = r ^ p_[0];
    right = l ^ p_[1];
}

void clsBlowfish::Key(const QString& key) {
    if (key == current_key_) return;
    current_key_ = key;
    reset_tables();
    const QByteArray bytes = platform::encode_cp1252(key);
    if (bytes.isEmpty()) return;  // no key: the starting tables
    qsizetype at = 0;
    for (quint32& word : p_) {
        quint32 data = 0;
        for (int k = 0; k < 4; ++k) {
            data = (data << 8) | uchar(bytes[at]);
            at = (at + 1) % bytes.size();
        }
        word ^= data;
    }
    quint32 l = 0, r = 0;
    for (size_t i = 0; i < p_.size(); i += 2) {
        blowfish_encrypt_block(l, r);
        p_[i] = l;
        p_[i + 1] = r;
    }
    for (auto& box : s_) {
        for (size_t e = 0; e < box.size(); e += 2) {
            blowfish_encrypt_block(l, r);
            box[e] = l;
            box[e + 1] = r;
        }
    }
}

void clsBlowfish::EncryptByte(QByteArray& bytes, const QString& key) {
    if (!key.isEmpty()) Key(key);
    const qsizetype n = bytes.size();
    const qsizetype total = (n + frame_header + 7) / 8 * 8;
    QByteArray frame(total, '\0');
    put_word_lsb_first(frame, 0, random_word());
    put_word_lsb_first(frame, 4, random_word());
    put_word_lsb_first(frame, 8, quint32(n));
    std::copy(bytes.cbegin(), bytes.cend(), frame.begin() + frame_header);

    ProgressMarks progress(Progress, total);
    quint32 chain_l = 0, chain_r = 0;
    for (qsizetype o = 0; o < total; o += 8) {
        quint32 l = get_word(frame, o) ^ chain_l, r = get_word(frame, o + 4) ^ chain_r;
        blowfish_encrypt_block(l, r);
        put_word(frame, o, l);
        put_word(frame, o + 4, r);
        chain_l = l;
        chain_r = r;
        progress.block_done(o);
    }
    progress.finish();
    bytes = std::move(frame);
}

DecryptStatus clsBlowfish::DecryptByte(QByteArray& bytes, const QString& key) {
    if (!key.isEmpty()) Key(key);
    const qsizetype total = bytes.size();
    const qsizetype whole = total / 8 * 8;
    ProgressMarks progress(Progress, total);
    quint32 chain_l = 0, chain_r = 0;
    for (qsizetype o = 0; o < whole; o += 8) {
        const quint32 in_l = get_word(bytes, o), in_r = get_word(bytes, o + 4);
        quint32 l = in_l, r = in_r;
        blowfish_decrypt_block(l, r);
        put_word(bytes, o, l ^ chain_l);
        put_word(bytes, o + 4, r ^ chain_r);
        chain_l = in_l;
        chain_r = in_r;
        progress.block_done(o);
    }
    if (whole != total) return DecryptStatus::partial_block;
    if (total < frame_header) return DecryptStatus::too_short;
    const qint64 n = qint32(get_word_lsb_first(bytes, 8));
    if (n < 0 || total - n < frame_header || total - n > frame_header + 7) return DecryptStatus::bad_length;
    bytes = bytes.mid(frame_header, qsizetype(n));
    progress.finish();
    return DecryptStatus::ok;
}

QString clsBlowfish::EncryptString(const QString& text, const QString& key, bool hex) {
    QByteArray bytes = platform::encode_cp1252(text);
    EncryptByte(bytes, key);
    return hex ? bytes_to_hex(bytes) : platform::decode_cp1252(bytes);
}

QString clsBlowfish::DecryptString(const QString& text, const QString& key, bool hex) {
    QByteArray bytes = hex ? hex_to_bytes(text) : platform::encode_cp1252(text);
    DecryptByte(bytes, key);
    return platform::decode_cp1252(bytes);
}

bool clsBlowfish::EncryptFile(const QString& path, bool overwrite, const QString& key) {
    const QString& text = secure_state().settings_text;
    if (text.isEmpty()) return false;
    if (!overwrite && QFileInfo::exists(path)) return false;
    QByteArray bytes = common::string_to_utf8(text);
    EncryptByte(bytes, key);
    // The file holds the account password: readable by the user alone, and
    // never left half-written.
    QString error;
    if (!platform::write_file_atomic(path, bytes, &error, {.mode = 0600, .keep_old_mode = false})) {
        platform::report(platform::Severity::error, QStringLiteral("Settings not saved: %1").arg(error));
        return false;
    }
    return true;
}

bool clsBlowfish::DecryptFile(const QString& path, bool /*flag*/, const QString& key, DecryptStatus* status) {
    const auto tell = [status](DecryptStatus s) {
        if (status) *status = s;
    };
    if (!QFileInfo(path).isFile()) {
        tell(DecryptStatus::unreadable);
        return false;
    }
    std::optional<QByteArray> bytes = platform::read_file_capped(path, max_file_bytes);
    if (!bytes) {
        tell(DecryptStatus::unreadable);
        return false;
    }
    if (bytes->isEmpty()) {
        tell(DecryptStatus::too_short);
        return false;
    }
    const DecryptStatus result = DecryptByte(*bytes, key);
    tell(result);
    // What a damaged frame still holds starts after the random words and the
    // length, which are never text; the first line then reads as a line.
    if (result != DecryptStatus::ok) bytes->remove(0, std::min<qsizetype>(frame_header, bytes->size()));
    secure_state().settings_text = common::utf8_to_string(*bytes);
    return true;
}

}  // namespace tarvex
