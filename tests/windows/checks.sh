# The checks of the Windows end-to-end scripts, sourced by them: each check counts, a failing one
# says what it expected, and summary ends the script with the plain count line and its status.
passed=0
failed=0

check() { # NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAILED %s\n--- expected\n%s\n--- actual\n%s\n' "$1" "$2" "$3"
    fi
}

# A measured value that may not exceed a limit; the value is printed either way.
within() { # NAME VALUE LIMIT
    if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
        passed=$((passed + 1))
        echo "ok $1: $2 (at most $3)"
    else
        failed=$((failed + 1))
        echo "FAILED $1: $2 is above $3"
    fi
}

# How many 8-bit RGBA samples of two pictures differ, as ImageMagick decodes them, or why they
# cannot be compared.
samples_differing() { # PICTURE REFERENCE
    local dir
    dir=$(mktemp -d)
    if ! convert "$1" -depth 8 "RGBA:$dir/a" 2>"$dir/error" || ! convert "$2" -depth 8 "RGBA:$dir/b" 2>"$dir/error"; then
        echo "unreadable: $(cat "$dir/error")"
    elif [ "$(stat -c %s "$dir/a")" != "$(stat -c %s "$dir/b")" ]; then
        echo "of different sizes"
    else
        cmp -l "$dir/a" "$dir/b" | wc -l
    fi
    rm -rf "$dir"
}

summary() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
