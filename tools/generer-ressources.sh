#!/usr/bin/env bash
# Regenerates the program's own sounds (son/) and pictures (images/). They are
# committed; run this only to change them. Needs python3 and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/son" "$root/images"

python3 - "$root/son" <<'PY'
import math, struct, sys, wave
rate = 11025

def write(name, notes):
    frames = bytearray()
    for freq, seconds in notes:
        count = int(rate * seconds)
        for i in range(count):
            # short attack and decay so that notes do not click
            envelope = min(1.0, i / 60, (count - i) / 300)
            sample = 0.45 * envelope * math.sin(2 * math.pi * freq * i / rate) if freq else 0.0
            frames += struct.pack('<h', int(sample * 32767))
    with wave.open(f"{sys.argv[1]}/{name}", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))

write("succes.wav", [(880, 0.08), (1318.5, 0.14)])
write("echec.wav", [(330, 0.12), (220, 0.2)])
write("ouverture.wav", [(523.25, 0.09), (659.25, 0.09), (783.99, 0.16)])
PY

cd "$root/images"
font=DejaVu-Sans
bold=DejaVu-Sans-Bold
convert -size 16x16 xc:'#FFF0D7' -fill '#1F4E9A' -draw 'polygon 1,7 8,1 15,7' \
    -draw 'rectangle 3,7 13,14' -fill '#FFF0D7' -draw 'rectangle 7,10 9,14' -type Palette -compress None BMP3:etab.bmp
convert -size 16x16 xc:'#FFF0D7' -fill '#1F4E9A' -draw 'circle 8,5 8,2' \
    -draw 'ellipse 8,15 6,5 180,360' -type Palette -compress None BMP3:utilisateur.bmp
convert -size 16x16 xc:'#FFF0D7' -fill white -stroke '#1F4E9A' -draw 'rectangle 1,2 14,14' \
    -fill '#C0392B' -stroke none -draw 'rectangle 2,3 13,5' -fill '#1F4E9A' \
    -draw 'rectangle 4,8 5,9' -draw 'rectangle 7,8 8,9' -draw 'rectangle 10,8 11,9' \
    -draw 'rectangle 4,11 5,12' -draw 'rectangle 7,11 8,12' -type Palette -compress None BMP3:date.bmp
convert -size 16x16 xc:'#FFF0D7' -fill white -stroke '#1F4E9A' -draw 'circle 8,8 8,1' \
    -draw 'line 8,8 8,4' -draw 'line 8,8 11,9' -type Palette -compress None BMP3:heure.bmp
# Blank logo and signature: a white picture.
convert -size 120x120 xc:white -type Palette -compress None BMP3:logo_blanc.bmp
# Placeholder staff portrait: a grey silhouette.
convert -size 96x120 xc:'#E6E9EE' -fill '#9AA3B0' -draw 'circle 48,44 48,20' \
    -draw 'ellipse 48,124 40,40 180,360' -type Palette -compress None BMP3:photo_personnel.bmp
# The program's logo and its start-up picture.
convert -size 128x128 xc:none -fill '#1F4E9A' -draw 'roundrectangle 4,4 123,123 18,18' \
    -fill white -font "$bold" -pointsize 78 -gravity center -annotate +0+2 'H' \
    -define png:compression-level=9 logo_horalinea.png
convert -size 640x400 gradient:'#FFF0D7'-'#BFD6F2' \
    -fill '#1F4E9A' -draw 'roundrectangle 256,60 383,187 18,18' \
    -fill white -font "$bold" -pointsize 78 -gravity north -annotate +0+78 'H' \
    -fill navy -font "$bold" -pointsize 40 -annotate +0+215 'VELMIS HORALINEA' \
    -fill '#1F4E9A' -font "$font" -pointsize 18 \
    -annotate +0+280 "Emplois de temps - Cahier de texte - Heures d'enseignement" \
    -dither None -colors 32 -define png:compression-level=9 accueil.png
ls -l "$root/son" "$root/images"
