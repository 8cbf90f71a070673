// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Validates the SPDX documents given with the SPDX project's own Go library
// (Debian's golang-github-spdx-tools-golang-dev): each must say it is SPDX
// 2.3 (the library reads older versions too, and converts them), parse as
// SPDX JSON, pass the library's document checks, and describe Perforon.
//
//	GO111MODULE=off GOPATH=/usr/share/gocode go run tools/spdxvalidate.go FILE...
package main

import (
	"encoding/json"
	"fmt"
	"os"

	spdxjson "github.com/spdx/tools-golang/json"
	"github.com/spdx/tools-golang/spdxlib"
)

// The version and package every document must have.
const (
	spdxVersion   = "SPDX-2.3"
	describedName = "Perforon"
)

func validate(path string) error {
	text, err := os.ReadFile(path)
	if err != nil {
		return err
	}
	var header struct {
		SPDXVersion string `json:"spdxVersion"`
	}
	if err := json.Unmarshal(text, &header); err != nil {
		return err
	}
	if header.SPDXVersion != spdxVersion {
		return fmt.Errorf("it says %q, not %s", header.SPDXVersion, spdxVersion)
	}
	file, err := os.Open(path)
	if err != nil {
		return err
	}
	defer file.Close()
	doc, err := spdxjson.Read(file)
	if err != nil {
		return err
	}
	if err := spdxlib.ValidateDocument(doc); err != nil {
		return err
	}
	described, err := spdxlib.GetDescribedPackageIDs(doc)
	if err != nil {
		return err
	}
	describesPerforon := false
	for _, pkg := range doc.Packages {
		for _, id := range described {
			describesPerforon = describesPerforon || (pkg.PackageSPDXIdentifier == id && pkg.PackageName == describedName)
		}
	}
	if !describesPerforon {
		return fmt.Errorf("it does not describe %s", describedName)
	}
	fmt.Printf("%s: valid SPDX %s, %q, %d packages (describes %v), %d files, %d relationships\n",
		path, doc.SPDXVersion, doc.DocumentNamespace, len(doc.Packages), described, len(doc.Files), len(doc.Relationships))
	return nil
}

func main() {
	failed := false
	for _, path := range os.Args[1:] {
		if err := validate(path); err != nil {
			fmt.Fprintf(os.Stderr, "%s: not a valid SPDX document: %v\n", path, err)
			failed = true
		}
	}
	if failed || len(os.Args) < 2 {
		os.Exit(1)
	}
}
