#!/bin/sh
# A CUPS backend for the notepad test's own print server: it writes each job
# to the file named in its device URI (capture:/path/to/file).
if [ $# -eq 0 ]; then
    echo 'direct capture "Unknown" "Job capture"'
    exit 0
fi
out="${DEVICE_URI#capture:}"
printf '%s' "$3" > "$out.title"
if [ $# -ge 6 ]; then
    cat "$6" > "$out.part"
else
    cat > "$out.part"
fi
mv "$out.part" "$out"
