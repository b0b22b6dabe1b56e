# Sourced by the scripts that run the program from a folder of their own: copy_sanitizer_files DIR
# copies each suppressions file that ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS names into DIR,
# readable by anyone, and points the option at the copy. A sanitizer build that cannot read its
# suppressions file aborts the program, and another user may not reach the checkout's own.
copy_sanitizer_files() {
    for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        eval "value=\${$var-}"
        [ -n "$value" ] || continue
        out=
        rest=$value
        while [ -n "$rest" ]; do
            option=${rest%%:*}
            case $rest in *:*) rest=${rest#*:} ;; *) rest= ;; esac
            case $option in
            suppressions=*)
                copy=$1/$var.supp
                cp "${option#suppressions=}" "$copy" && chmod 644 "$copy" || return 1
                option=suppressions=$copy ;;
            esac
            out=${out:+$out:}$option
        done
        eval "export $var=\$out"
    done
}
