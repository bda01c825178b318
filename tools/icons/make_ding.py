#!/usr/bin/env python3
"""Writes src/resources/ding.wav, the attention sound: a soft bell tone of 0.35 s (16-bit mono)."""
import math
import os
import struct
import wave

RATE = 22050
path = os.path.join(os.path.dirname(__file__), "..", "..", "src", "resources", "ding.wav")
count = int(RATE * 0.35)
with wave.open(path, "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    out.writeframes(b"".join(
        struct.pack("<h", int(12000 * math.exp(-8 * i / RATE)
                              * (math.sin(2 * math.pi * 1320 * i / RATE)
                                 + 0.4 * math.sin(2 * math.pi * 2640 * i / RATE)) / 1.4))
        for i in range(count)))
