# Sourced by the tests of the Windows zip's Japanese guide: the checks of a
# text that Notepad on Windows 10 and 11 must open as UTF-8 with the guide's
# text, and of the zip's file names, which Windows must show in Japanese.
# Each fault calls fail, which the caller defines.

# check_notepad_text FILE GUIDE: FILE starts with a UTF-8 byte order mark,
# ends every line with CR LF and holds no other CR or LF, is valid UTF-8,
# and apart from the mark and the CRs is the text of GUIDE.
check_notepad_text() {
    local file=$1 guide=$2
    [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' \n')" = efbbbf ] ||
        fail "$file does not start with a UTF-8 byte order mark"
    local bare
    bare=$(LC_ALL=C grep -c -v $'\r$' "$file")
    [ "$bare" = 0 ] || fail "$file has $bare lines that do not end in CR LF"
    [ "$(tr -cd '\r' <"$file" | wc -c)" = "$(tr -cd '\n' <"$file" | wc -c)" ] ||
        fail "$file has a CR that does not end a line"
    iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fail "$file is not valid UTF-8"
    cmp -s <(tail -c +4 "$file" | tr -d '\r') <(tr -d '\r' <"$guide") ||
        fail "$file is not the text of $guide"
}

# The bytes of standard input as decimal numbers, one a line.
zip_bytes() { od -An -v -tu1 | tr -s ' ' '\n' | sed '/^$/d'; }

# check_utf8_names ZIP NAME: every entry of the zip's central directory whose
# name is not ASCII carries the flag that its name is UTF-8 (bit 11 of its
# flags; Windows reads a name without it in the system's code page), and
# NAME is among the entries. The directory's offset and size are in the
# 22-byte end record of a zip without a comment.
check_utf8_names() {
    local zip=$1 wanted=$2
    local -a end directory
    mapfile -t end < <(tail -c 22 "$zip" | zip_bytes)
    [ "${end[*]:0:4}" = "80 75 5 6" ] || { fail "$zip does not end with an end record"; return; }
    local size=$(( end[12] | end[13] << 8 | end[14] << 16 | end[15] << 24 ))
    local offset=$(( end[16] | end[17] << 8 | end[18] << 16 | end[19] << 24 ))
    mapfile -t directory < <(tail -c +$((offset + 1)) "$zip" | head -c "$size" | zip_bytes)
    local at=0 seen=0 flags name_length extra_length comment_length byte ascii name escaped
    while [ $((at + 46)) -le ${#directory[@]} ]; do
        [ "${directory[*]:at:4}" = "80 75 1 2" ] || { fail "$zip: no directory entry at byte $at"; return; }
        flags=$(( directory[at + 8] | directory[at + 9] << 8 ))
        name_length=$(( directory[at + 28] | directory[at + 29] << 8 ))
        extra_length=$(( directory[at + 30] | directory[at + 31] << 8 ))
        comment_length=$(( directory[at + 32] | directory[at + 33] << 8 ))
        ascii=1 name=
        for byte in "${directory[@]:at + 46:name_length}"; do
            (( byte < 128 )) || ascii=0
            printf -v escaped '\\x%02x' "$byte"
            name+=$escaped
        done
        printf -v name "$name"
        (( ascii || flags & 0x800 )) || fail "$zip: the name of $name is not marked as UTF-8"
        [ "$name" = "$wanted" ] && seen=1
        at=$((at + 46 + name_length + extra_length + comment_length))
    done
    [ $seen -eq 1 ] || fail "$zip has no entry $wanted"
}
