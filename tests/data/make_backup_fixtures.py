#!/usr/bin/env python3
# Writes the backup fixtures of this folder with an implementation other than the program's
# (Python cryptography for AES-GCM), so the reader is checked against independent bytes.
# Run from this folder: /usr/bin/python3 make_backup_fixtures.py
import ctypes, struct
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
lib = ctypes.CDLL("libargon2.so.1")
lib.argon2id_hash_raw.argtypes = [ctypes.c_uint32, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t]
def argon2id(pw, salt, m, t):
    out = ctypes.create_string_buffer(32)
    r = lib.argon2id_hash_raw(t, m, 1, pw, len(pw), salt, len(salt), out, 32)
    assert r == 0, r
    return out.raw
h = argon2id(b"password", b"somesalt", 65536, 2).hex()
assert h == "09316115d5cf24ed5a15a31a3ba326e5cf32edc24702987c02b6566f61913cf7", h
password = "Zażółć gęślą jaźń".encode()
salt = bytes(range(16)); nonce = bytes(range(0xa0, 0xac))
key = ("0123456789abcdef" * 4).encode()
database = b"SQLite stand-in: golden database bytes\n" + bytes(range(256))
for magic, name in ((b"ZELBACK2", "golden.zelbrinbackup"), (b"DVKBACK2", "golden_earlier_magic.zelbrinbackup")):
    header = magic + struct.pack(">II", 64, 1) + salt + nonce
    ct = AESGCM(argon2id(password, salt, 64, 1)).encrypt(nonce, key + database, header)
    open(name, "wb").write(header + ct[-16:] + ct[:-16])
open("golden_database.bin", "wb").write(database)
# an authentic file whose plaintext is empty, one with a short plaintext, and one with a malformed key
for plain, name in ((b"", "empty_plaintext.zelbrinbackup"), (b"ABCDEF" * 11, "bad_key.zelbrinbackup")):
    header = b"ZELBACK2" + struct.pack(">II", 64, 1) + salt + nonce
    ct = AESGCM(argon2id(password, salt, 64, 1)).encrypt(nonce, plain, header)
    open(name, "wb").write(header + ct[-16:] + ct[:-16])
